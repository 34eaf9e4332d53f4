// Build-up sessions: between Mdi_BeginBuildupEx and Mdi_EndBuildup on a root, the session keeps
// one floor analysis per floor of every house (houses in child order, floors by ascending level)
// and one site analysis per site of every house, for Mdi_Buildup3DObject to hand to the shape
// generation object by object.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "planbase/analysis/floor_analysis.h"
#include "planbase/analysis/site_analysis.h"

namespace planbase {

class MDBuildupSession {
public:
    MDBuildupSession() = default;
    ~MDBuildupSession() { Clear(); }
    MDBuildupSession(const MDBuildupSession&) = delete;
    MDBuildupSession& operator=(const MDBuildupSession&) = delete;

    // Analyses every floor and site of every house under the root; the number of analyses kept,
    // -1 for a null root.
    int Build(MdiObjectHandle root, std::int32_t mode, std::int32_t flags);
    void Clear();
    MDFloorAnalysis* FindFloor(MdiObjectHandle floor) const;
    MDSiteAnalysis* FindSite(MdiObjectHandle site) const;

    MdiObjectHandle root = 0;
    std::vector<std::unique_ptr<MDFloorAnalysis>> floors;
    std::vector<std::unique_ptr<MDSiteAnalysis>> sites;
};

// Stable sort by level; floors whose levels differ by exactly 1 are linked.
void OrderAndLinkFloors(std::vector<MDFloorAnalysis*>& floors);

class BuildupSessionTable {
public:
    // True when a session was built (an earlier session of the root stays in force).
    bool Start(MdiObjectHandle root, std::int32_t mode, std::int32_t flags);
    MDBuildupSession* Find(MdiObjectHandle root) const;
    bool End(MdiObjectHandle root);

private:
    std::map<MdiObjectHandle, std::unique_ptr<MDBuildupSession>> sessions_;
};

BuildupSessionTable& GetBuildupSessions();

// The folder the build-up loads its plug-ins from; empty (the default) is the library's own.
void SetBuildupPluginFolder(const char* folder);

} // namespace planbase
