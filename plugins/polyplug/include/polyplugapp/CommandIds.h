// The command numbers of menu 128, tool bar 190, accelerator table 128 and the selection
// mode's shortcut menus that the document answers.
#pragma once

namespace polyplug::app::cmd {

enum : int {
    // Transforms and copies.
    RotateByAngle = 32791, MirrorByAxis = 32792, MoveNumeric = 32793, MoveTwoPoints = 32795,
    CopyArray = 32796, CopyNumeric = 32798, CopyMirror = 32799, CopyRotate = 32800,
    CopyTwoPoints = 32801,
    ViewRight = 32811, ViewLeft = 32812, ViewUp = 32813, ViewDown = 32814,
    AlignLeft = 32843, AlignRight = 32844, AlignTop = 32845, AlignBottom = 32846,
    PackHorizontal = 32856, PackVertical = 32857,
    CopyRight = 32912, CopyLeft = 32913, CopyUp = 32914, CopyDown = 32915,
    Rotate180 = 32918, RotateRight90 = 32919, RotateLeft90 = 32920,
    AlignHCenter = 32921, AlignVCenter = 32922, MirrorH = 32923, MirrorV = 32925,
    MoveUpBy = 33011, MoveDownBy = 33012, MoveLeftBy = 33013, MoveRightBy = 33014,
    CopyUpBy = 33120, CopyDownBy = 33121, CopyLeftBy = 33122, CopyRightBy = 33123,
    // Wizard.
    SectionWizard = 33163,
    // Selection, delete, undo, vertices.
    Delete = 32782, Select = 32789, DeselectAll = 32802, SelectAll = 33003,
    InsertVertex = 33090, MoveVertex = 33091, DeleteVertex = 33092, BendArc = 33107,
    Undo = 57643, Redo = 57644,
    // Drawing input and measuring.
    InputLine = 32777, InputText = 32781, MeasureDistance = 32790, InputPolygon = 32826,
    InputDimension = 33065, MeasureAngle = 33087,
    // View, grid, fade.
    GridSettings = 32771, Expand = 32805, ZoomAll = 32806, ToggleFade = 33017, Reduce = 33060,
    ToggleGrid = 33061, SetGridOrigin = 33112, ResetGridOrigin = 33113,
    // Properties.
    Properties = 32855,
    // Zoom steps, wheel, imports.
    ZoomIn = 32803, ZoomOut = 32804, WheelDown = 33176, WheelUp = 33177,
    ReadDxf = 33088, ReadJwCad = 33175,
};

} // namespace polyplug::app::cmd
