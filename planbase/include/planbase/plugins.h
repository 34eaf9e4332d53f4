// Loading and notifying the build-up plug-ins ("*.mpi" beside the library, planbase/mipi.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "planbase/mdi.h"
#include "planbase/mipi.h"

namespace planbase {

class MDBuildupPlugin {
public:
    MDBuildupPlugin() = default;
    ~MDBuildupPlugin() { Unload(); }
    MDBuildupPlugin(const MDBuildupPlugin&) = delete;
    MDBuildupPlugin& operator=(const MDBuildupPlugin&) = delete;

    // Loads the library, binds MipiEntryPoint and initialises it; false (and nothing held) when
    // any step fails or the plug-in refuses.
    bool Load(const char* path, std::int32_t version);
    // Terminates and frees the plug-in; true when it was loaded.
    bool Unload();
    // The entry point's answer to a stage notification; 0 when not loaded.
    std::int32_t Notify(std::int32_t stage, MdiObjectHandle handle);

    bool IsLoaded() const { return loaded_; }
    const std::string& Path() const { return path_; }
    const std::string& Name() const { return name_; }

private:
    void* library_ = nullptr;
    std::string path_;
    std::string name_;
    bool loaded_ = false;
    MipiEntryPointFn entry_ = nullptr;
};

using MDBuildupPluginList = std::vector<std::unique_ptr<MDBuildupPlugin>>;

// The process-wide plug-in list; its plug-ins are terminated and freed at process exit.
MDBuildupPluginList& GetPluginList();
// Replaces the list by the plug-ins of a folder (null or empty: the library's own folder) and
// returns how many were loaded.
int LoadPlugins(const char* folder, std::int32_t version);
// Tells every loaded plug-in, in list order, of a stage.
void NotifyPlugins(std::int32_t stage, MdiObjectHandle handle);
void UnloadPlugins();
// The folder of the Planbase library file, or "." when it cannot be found.
std::string LibraryFolder();

} // namespace planbase
