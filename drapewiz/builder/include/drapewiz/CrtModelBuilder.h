// The model builder: the curtain of the working parameter set built through the engine from the
// kind's template parts, the sample room around the chosen window, and the saved curtain model.
#pragma once

#include "drapewiz/CrtDataList.h"

#include <cstdint>
#include <string>

namespace drapewiz {

class CCrtModelBuilder {
public:
    explicit CCrtModelBuilder(CCrtDataList& record) : record_(record) {}

    // Deletes the previous window preview part, forgets the working set's parts and loads the
    // working set's window part file as the window preview part.
    bool LoadWindowPart();
    // least form: the curtain of the current kind as one empty named part; the template parts
    // come with the builder's own work.
    void LoadTemplateParts(int flag);
    // least form: renews the window preview part (with the flag set); the floor, ceiling and
    // walls come with the builder's own work.
    void BuildPreviewRoom(int flag);
    // The curtain part (-1 when none is built).
    int32_t CurtainPart() const;
    // Writes the curtain part's subtree as a model file; false when there is none or the engine
    // cannot write it.
    bool SaveCurtain(const std::string& path);
    // Removes the window preview part from the scene.
    void DeleteWindowPart();
    // Every engine handle becomes -1: the scene they lived in was closed.
    void ForgetParts();

    int32_t windowPart() const { return windowPart_; }

private:
    CCrtDataList& record_;
    int32_t windowPart_ = -1;
};

} // namespace drapewiz
