// The model builder: the curtain of the working parameter set built through the engine from the
// kind's template parts, the sample room around the chosen window, and the saved curtain model.
#pragma once

#include "drapewiz/CrtDataList.h"

#include <array>
#include <cstdint>
#include <string>

namespace drapewiz {

// An axis-aligned box in millimetres: x across the window, y into the room (the wall's room
// face is y 0, the room lies at y below 0), z up from the floor.
struct CrtBox {
    std::array<float, 3> min{}, max{};
};

// Where the parts of a curtain go for a parameter set; groups that are absent get empty boxes.
struct CrtLayout {
    CrtBox window, body, box, lace, others;
    float top = 0; // the curtain's top: the ceiling plus the embedding depth when embedded
};
// `withBox`, `withLace`, `withOthers`: which option parts exist.
CrtLayout LayoutCurtain(const CCrtBaseData& set, bool withBox, bool withLace, bool withOthers);

class CCrtModelBuilder {
public:
    explicit CCrtModelBuilder(CCrtDataList& record) : record_(record) {}

    // Deletes the previous window preview part, forgets the working set's parts and loads the
    // working set's window part file as the window preview part.
    bool LoadWindowPart();
    // Rebuilds the curtain from the kind's template parts with its option parts and materials;
    // 1 keeps the colour undo list as it is (undo, redo), 0 is a full rebuild that keeps it too:
    // the list is only ever cut by a new colour.
    void LoadTemplateParts(int flag);
    // The floor, ceiling and walls around the window part; with the flag set the window part is
    // loaded again first.
    void BuildPreviewRoom(int flag);
    void BuildBoxPart();
    void BuildLacePart();
    void BuildOthersParts();
    // The body by stages: 1 the body itself, 2 the lace beside it, 3 the operating parts; each
    // places everything built so far again.
    void BuildBodyStage1();
    void BuildBodyStage2();
    void BuildBodyStage3();
    // Places every built part of the curtain and the window again for the present sizes.
    void RecalcSizes();
    // Applies the material to the component owning `part`; 0 when the model must be rebuilt to
    // show it, 1 otherwise (also when nothing applicable was hit).
    int ApplyColorAtPick(int32_t part, int32_t shape, const float* hit,
                         const CCrt3DColorData& material, int whole);
    // Re-applies the undo list's entries up to its position; the defaults come with the
    // templates, so this follows a fresh LoadTemplateParts.
    void ApplyColors();
    // Component number of a built part: 0 to 9 a child of the body, 10 to 14 the option groups;
    // -1 for none of the curtain's.
    int ComponentOf(int32_t part) const;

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
    // The body template's top part (-1 when none).
    int32_t BodyPart() const;

private:
    bool LoadWindowFile();
    void DeleteRoom();
    int32_t LoadOption(const std::string& file);
    void DeleteCurtain();
    bool ApplyEntry(const CCrtColUndo& entry);

    CCrtDataList& record_;
    int32_t windowPart_ = -1;
};

} // namespace drapewiz
