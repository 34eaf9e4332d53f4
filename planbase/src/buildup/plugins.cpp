/*
 * Finds build-up plug-ins in a folder, loads them and passes them the stages of the build. Each
 * one is driven through a single exported entry point that takes a message code and two arguments.
 * The list is shared by the whole process and keeps loading order, which is also the order of
 * notification and unloading. LoadPlugins starts by unloading the previous set.
 */
#include "planbase/plugins.h"

#include <dlfcn.h>
#include <tlos/name_order.h>

#include <filesystem>
#include <system_error>

#include "planbase/buildup/support.h"
#include "tlos/paths.h"

namespace planbase {
namespace {

namespace fs = std::filesystem;

struct PluginList {
    MDBuildupPluginList plugins;
    // Remaining plug-ins are terminated and freed in list order.
    ~PluginList() {
        for (auto& p : plugins)
            p->Unload();
    }
};

} // namespace

bool MDBuildupPlugin::Load(const char* path, std::int32_t version) {
    // A plug-in already loaded is dropped first, even if the new path turns out to be null or
    // fails.
    Unload();
    if (!path)
        return false;
    // RTLD_NOW makes an unresolved symbol fail here and not at a later call; RTLD_LOCAL keeps the
    // plug-in's symbols out of the lookup for others.
    void* lib = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!lib)
        return false;
    auto entry = reinterpret_cast<MipiEntryPointFn>(dlsym(lib, "MipiEntryPoint"));
    // An entry point that answers 0 refuses to start. The library is then closed without a
    // terminate message.
    if (!entry || entry(MIPI_INITIALISE, version, 0) == 0) {
        dlclose(lib);
        return false;
    }
    library_ = lib;
    path_ = path;
    name_.clear();
    loaded_ = true;
    entry_ = entry;
    // The first call returns the length, the second fills the buffer. One extra byte holds the
    // terminator, so a length of 5 takes 6.
    const std::int32_t n = entry_(MIPI_NAME, 0, 0);
    if (n > 0) {
        std::string buffer(static_cast<std::size_t>(n) + 1, '\0');
        entry_(MIPI_NAME, reinterpret_cast<intptr_t>(buffer.data()), n);
        buffer[static_cast<std::size_t>(n)] = '\0';
        name_ = buffer.c_str();
    }
    return true;
}

bool MDBuildupPlugin::Unload() {
    if (!loaded_)
        return false;
    // Must come before dlclose, because entry_ points into the library.
    entry_(MIPI_TERMINATE, 0, 0);
    dlclose(library_);
    library_ = nullptr;
    path_.clear();
    name_.clear();
    loaded_ = false;
    entry_ = nullptr;
    return true;
}

std::int32_t MDBuildupPlugin::Notify(std::int32_t stage, MdiObjectHandle handle) {
    if (!loaded_)
        return 0;
    return entry_(MIPI_NOTIFY, stage, static_cast<intptr_t>(handle));
}

MDBuildupPluginList& GetPluginList() {
    static PluginList list;
    return list.plugins;
}

std::string LibraryFolder() {
    Dl_info info{};
    if (dladdr(buildup::GetModuleInstance(), &info) && info.dli_fname) {
        std::error_code ec;
        // Resolves symbolic links, so the folder is where the library file really lies. On failure
        // the current directory is used.
        const fs::path p = fs::canonical(info.dli_fname, ec);
        if (!ec)
            return p.parent_path().string();
    }
    return ".";
}

int LoadPlugins(const char* folder, std::int32_t version) {
    UnloadPlugins();
    MDBuildupPluginList& list = GetPluginList();
    const std::string dir = (folder && *folder) ? std::string(folder) : LibraryFolder();
    std::error_code ec;
    // Loaded, and later told of each stage, in the folder's name order.
    std::vector<std::string> names;
    // A folder that cannot be read ends the loop quietly and leads to a count of 0.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code, so that a failed type check on one entry does not end the
        // listing.
        std::error_code dirEc;
        if (!it->is_directory(dirEc))
            names.push_back(it->path().filename().string());
    }
    platform::SortFolderNames(names);
    for (const std::string& name : names) {
        const auto dot = name.rfind('.');
        // Only the part after the last dot counts, in either case: "a.b.MPI" is accepted.
        if (dot == std::string::npos || !platform::EqualsNoCase(name.substr(dot + 1), "mpi"))
            continue;
        auto plugin = std::make_unique<MDBuildupPlugin>();
        if (plugin->Load(platform::JoinPath(dir, name).c_str(), version))
            list.push_back(std::move(plugin));
    }
    return static_cast<int>(list.size());
}

void NotifyPlugins(std::int32_t stage, MdiObjectHandle handle) {
    for (auto& p : GetPluginList())
        if (p->IsLoaded())
            p->Notify(stage, handle);
}

void UnloadPlugins() {
    MDBuildupPluginList& list = GetPluginList();
    for (auto& p : list)
        p->Unload();
    list.clear();
}

} // namespace planbase
