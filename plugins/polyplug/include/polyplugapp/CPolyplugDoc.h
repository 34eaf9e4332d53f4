// The polygon plug-in's one document: the drawing with its layers, underlay, paper and grid,
// the current drawing attributes and the settings that travel with the drawing, the current
// input mode, the cached command state and every editing command. It reads the plug-in's
// parameter file on the new-document step and writes it in the make-3D step.
#pragma once

#include "polyplugapp/CSharedDoc.h"
#include "polyplugapp/DocumentTypes.h"

#include <polyplug/app.h>
#include <polyplug/geometry.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace classlib {
class CArchive;
}
namespace scriptobj {
class QWFrame;
}

namespace polyplug {
class CPolyplugView;
class mdMode;
class mdPolygon;
class mdPrimitive;
} // namespace polyplug

namespace polyplug::app {

class CPolyplugDoc : public CSharedDoc, public polyplug::CPolyplugDoc {
public:
    static constexpr int kFileVersion = 20;
    static constexpr int kFileProperties = 17;

    CPolyplugDoc();
    ~CPolyplugDoc() override;

    // The parameter file's archive form (both directions).
    void Serialize(classlib::CArchive& ar) override;

    // Document steps.
    void ResetContent();
    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    bool OnSaveDocument(const std::string& path) override;
    void OnCloseDocument() override;
    void DeleteContents();
    bool SaveModified() { return true; }

    // Registry defaults.
    int LoadDefaults();
    int SaveDefaults();
    int LoadFileProperties();

    // Make 3D.
    int MakeSolid();
    // Make 3D without a program to take the solid (no output or parameter path): nothing is
    // written and the run ends ("done"). A drawing that would go with it is first offered to be
    // stored; a store the user began and that did not happen keeps the window ("not done").
    int KeepDrawingWithoutHost();
    static int BuildEdgeTreatment(scriptobj::QWFrame& frame, const mdPolygon& polygon);
    static int BuildChamferTopMesh(scriptobj::QWFrame& frame, const mdPolygon& polygon,
                                   bool topOnly);
    static int BuildChamferAllMesh(scriptobj::QWFrame& frame, const mdPolygon& polygon);
    static int BuildBevelMesh(scriptobj::QWFrame& frame, const mdPolygon& polygon);
    static int BuildExtrusion(scriptobj::QWFrame& frame, const mdPolygon& polygon);
    int HasUnderlay();
    int EraseUnderlay();

    // Modes.
    mdMode* GetMode() const { return m_mode.get(); }
    void SetMode(mdMode* mode);
    // Ends the current mode, starts the new one and installs it when it starts; false (the new
    // mode deleted) otherwise.
    bool SwitchMode(mdMode* mode);
    void EnterBaseMode();
    void EnterSelectMode();
    void EnterPasteMode();
    void EnterTextModeWithText(const std::string& text);

    // Views and the frame.
    void AttachView(CPolyplugView* view) { m_view = view; }
    CPolyplugView* GetFirstView() const { return m_view; }
    void RedrawAllViews();
    // A changed clone takes the place of `old` in the current generation: its bounds computed,
    // stamped born, the old one dying with the clone keeping its selection, then appended.
    void PutCloneInPlace(mdPrimitive* old, mdPrimitive* clone);
    void RedrawRectOnAllViews(const mdRect& r);
    void RepaintRectOnAllViews(const mdRect& r);
    void DrawPrimitiveOnAllViews(mdPrimitive* p);
    void NotifyFrame(int reserved = 0);
    void SetStatusPrompt(const std::string& text);
    void UpdateStatusBar();
    void HideAlignBar();

    // Command state.
    void RefreshCommandState();
    const CommandState& State() const { return m_state; }
    // The enable rule and check mark of a command; false for commands without a rule of
    // the document.
    bool QueryCommand(int id, bool& enabled, bool& checked);
    // Runs a command of the document's routing table; false when it is none of them or its
    // rule disables it.
    bool OnCommand(int id);

    // Layers.
    void ApplyLayerState(int layer, bool deselect);
    void SetCurrentLayer(int layer, bool deselect = false);
    void MarkCurrentLayer(int layer);
    void SetLayerTabFlags(int tab);
    bool HasRasterImage() const;
    bool IsUnderlayShown() const;

    // Helpers for a created or read document.
    void RelinkGroups();
    void RelinkPartMasters();

    // View, paper and grid.
    void FitPaperToRect(double w, double h, double x, double y);
    void CentrePaperOnRect(double w, double h, double x, double y);
    void UpdateScrollRange();
    void OnScroll(int vertical, int code, int position);
    void OnZoomAll();
    void ZoomStep(bool in, const mdPoint* cursorWorld);

    // Edit commands by family (each told in its routine's file).
    void OnSelect();
    void OnDeselectAll();
    void OnSelectAll();
    void OnDelete();
    void OnUndo();
    void OnRedo();
    void OnInsertVertex();
    void OnMoveVertex();
    void OnDeleteVertex();
    void OnBendArc();
    void OnInputLine();
    void OnInputPolygon();
    void OnInputText();
    void OnInputDimension();
    void OnMeasureDistance();
    void OnMeasureAngle();
    void OnExpand();
    void OnReduce();
    void OnToggleFade();
    void OnToggleGrid();
    void OnGridSettings();
    void OnSetGridOrigin();
    void OnResetGridOrigin();
    void OnSectionWizard();
    void OnProperties();
    void OnReadDxf();
    void OnReadJwCad();
    void OnTransform(int id);
    // The DXF (false) or JW_CAD (true) import command.
    void ImportCommand(bool jw);

    // Property changes.
    void ChangePolygonProperties();
    void ChangePartProperties();
    void ChangeLineProperties();
    void ChangeWallProperties();
    void ChangeFloorProperties();
    void ChangePillarProperties();
    void ChangeCeilingProperties();
    void ChangeTextProperties();
    void ChangeDoorProperties();
    void ChangeDimensionProperties();

    // The document's values (public, as the model's are).
    std::unique_ptr<mdMode> m_mode;
    double m_drawingScale = 100.0;
    std::int32_t m_autoScale = 0;
    mdPaper m_paper;
    Print3DValues m_print3D;
    std::int32_t m_gridSetting = 2;
    std::int32_t m_pickType = 0;
    // The outline being entered or last closed by the polygon tool, or last reshaped by a dragged
    // vertex, crosses itself; cleared by the next press of the selection tool.
    bool m_outlineCrosses = false;
    std::int32_t m_displaySetting = 1;
    int m_currentGroup = 0;
    DrawingAttributes m_attr;
    std::array<std::string, kFileProperties> m_fileProperties;
    std::array<std::string, kFileProperties> m_filePropertyCaptions;
    std::array<std::uint8_t, 32> m_tableA{};
    std::array<std::int32_t, 31> m_tableB{};
    std::array<double, 32> m_tableC{};
    DxfSettings m_dxf;
    KeptDefaults m_kept;
    std::int32_t m_counter = 1;
    ClipboardMemory m_clip;
    // The display centre and scale read from a file for the first view.
    std::optional<std::array<double, 3>> m_fileViewState;

protected:
    std::string DefaultTitle() const override { return "無題"; }
    std::string BoxTitle() const override;

private:
    // The model objects beside the drawing emptied (viewpoints, lights, masters, underlay), and
    // the application's colour table back to its default entry.
    void ResetExtras();
    // The point the file records for other programs: the frame contents', the drawing's or
    // the paper's centre.
    mdPoint ReferencePoint() const;
    void ResetAppColors();
    // Hands the paper's kind and orientation to the printer settings and takes the size of the
    // sheet they name back.
    void PaperThroughPrinter();
    void AfterLoad();
    void ReadParameterFile();
    bool ZoomAllowedInMode();
    CPolyplugView* m_view = nullptr;
    CommandState m_state;
};

// The drawing-wide counter the document sets and stores.
int GetDrawingCounter();
void SetDrawingCounter(int value);

} // namespace polyplug::app
