#include "colexport/mdCommandLineInfo.h"

#include <tlos/paths.h>

#include <locale.h>
#include <strings.h>

#include <cstdlib>

namespace colexport {

namespace {
bool Same(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

// A decimal number as the C library reads it: leading digits count, the rest is ignored.
int32_t Decimal(const std::string& s) {
    return static_cast<int32_t>(std::strtol(s.c_str(), nullptr, 10));
}

// The same for a number with a fraction, always with "." as the decimal point: Qt has set the
// process locale from the environment by the time the line is read, and the host writes "12.5"
// whatever the user's locale (under a comma locale the plain C reader would stop at the dot).
double DecimalNumber(const std::string& s) {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(s.c_str(), nullptr, c);
}
} // namespace

void mdCommandLineInfo::ParseParam(const std::string& param, bool flag, bool last) {
    if (flag)
        m_flags.push_back(param);
    else
        ParseParamNotFlag(param);
    if (last && !m_strFileName.empty())
        m_fileOpen = true;
}

void mdCommandLineInfo::ParseParamNotFlag(const std::string& param) {
    if (m_strFileName.empty())
        m_strFileName = param;
    else if (windowNumber == 0)
        windowNumber = Decimal(param);
    else if (thirdArgument.empty())
        thirdArgument = param;
    else
        m_printTo.push_back(param);
}

void ParseConverterCommandLine(const std::vector<std::string>& args, mdCommandLineInfo& info) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        bool flag = false;
        // A path of this system begins with "/" too: a word is a slash switch only when it
        // names no further folder and no existing file ("/DIR" is one, "/tmp/a.k3d" is not).
        const bool slashSwitch = !a.empty() && a[0] == '/' && a.find('/', 1) == std::string::npos &&
                                 !platform::FileExists(a);
        if (!a.empty() && (a[0] == '-' || slashSwitch)) {
            a.erase(0, 1);
            flag = true;
        }
        const bool hasNext = i + 1 < args.size();
        if (Same(a, "LocalOut")) {
            info.localOut = 1;
        } else if (Same(a, "DELETE")) {
            info.deleteModel = 1;
        } else if (Same(a, "REG") || Same(a, "APP") || Same(a, "AUTHOR") || Same(a, "TYPE") ||
                   Same(a, "TITLE") || Same(a, "DIR")) {
            if (!hasNext)
                continue; // a switch at the end of the line has no value and is dropped
            const std::string& v = args[++i];
            if (Same(a, "REG"))
                info.reg = v;
            else if (Same(a, "APP"))
                info.app = v;
            else if (Same(a, "AUTHOR"))
                info.author = v;
            else if (Same(a, "TYPE"))
                info.type = Decimal(v);
            else if (Same(a, "TITLE"))
                info.title = v;
            else
                info.dir = DecimalNumber(v);
        } else {
            info.ParseParam(a, flag, i + 1 == args.size());
        }
    }
}

} // namespace colexport
