# Rows whose breakage is made in the programs' source: one line of a feature changed so that it
# keeps its texts and command names and still runs, but does the wrong thing (a value, a target,
# a kind, a view, a step skipped). The line is changed in a git worktree of the source kept for
# this (TL_BREAKAGE_TREE), which is built incrementally in a build folder of its own
# (TL_BREAKAGE_BUILD, by default the worktree's build-breakage/); the row's copy then takes the
# program that build made. Each row first puts the worktree's files back as its commit holds
# them, so a row breaks one line only.
#
#     git worktree add --detach ../breakage-tree HEAD
#     TL_BREAKAGE_TREE=../breakage-tree tests/acceptance/breakages.sh build menus.fovy_60
#
# Rows of this kind are skipped (reported as not run) when TL_BREAKAGE_TREE is not set.

# in_source COPY PROGRAM PATCH: the line PATCH (a function below) names changed in the worktree,
# the program (a file of bin/, e.g. tessaline) built there, and the copy given that
# program in place of the build's.
in_source() {
  local copy=$1 program=$2 patch=$3
  local tree=${TL_BREAKAGE_TREE:-}
  if [ -z "$tree" ]; then
    echo "TL_BREAKAGE_TREE names no worktree of the source" >&2
    return 1
  fi
  local build=${TL_BREAKAGE_BUILD:-$tree/build-breakage}
  git -C "$tree" checkout -q -- . || return 1
  (cd "$tree" && "$patch") || { echo "the breakage $patch does not apply" >&2; return 1; }
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTL_WERROR=ON \
      >/dev/null || return 1
  fi
  # A program is named by its file in bin/; a library by its build target ("target:NAME"),
  # whose file the build itself names.
  local built=bin/$program
  if [[ $program == target:* ]]; then
    built=$(ninja -C "$build" -t query "${program#target:}" | sed -n 's|^ *\(bin/[^ ]*\)$|\1|p' | head -1)
    [ -n "$built" ] || { echo "no file in bin/ is built by ${program#target:}" >&2; return 1; }
  fi
  ninja -C "$build" -j "${TL_BREAKAGE_JOBS:-4}" "$built" >"$build/breakage.log" 2>&1 ||
    { tail -20 "$build/breakage.log" >&2; return 1; }
  rm -f "$copy/$built"
  cp -p "$build/$built" "$copy/$built"
}

# change_line FILE OLD NEW: the one line of FILE (of the worktree) that holds OLD has it replaced
# by NEW; fails unless exactly one line holds it.
change_line() {
  local file=$1 old=$2 new=$3
  OLD=$old NEW=$new "$PY" - "$file" <<'CHANGE'
import os, sys
path = sys.argv[1]
old, new = os.environ["OLD"], os.environ["NEW"]
text = open(path, encoding="utf-8").read()
lines = text.split("\n")
hits = [i for i, line in enumerate(lines) if old in line]
assert len(hits) == 1, "%s: %d lines hold %r" % (path, len(hits), old)
lines[hits[0]] = lines[hits[0]].replace(old, new)
open(path, "w", encoding="utf-8").write("\n".join(lines))
CHANGE
}

# ---- the breakages ----------------------------------------------------------------------------
# The angle chosen is shown in the menu, yet the camera keeps the angle it had.
fovy_kept() {
  change_line tessaline/view/src/MainWindow_projection.cpp \
    'SetViewByDirection(0, 0, eye, dir, fovy, c.bank' 'SetViewByDirection(0, 0, eye, dir, c.fov, c.bank'
}

# The look-inside check turns the camera to the view from outside.
interior_look_exterior() {
  change_line tessaline/materials/src/NaviModes.cpp \
    'Mai_FixedViewChange(2);' 'Mai_FixedViewChange(9);'
}

for a in 30 40 50 60 70 80 90 100 110 120; do
  ROWS+=("menus.fovy_$a|the angle chosen named in the menu, the camera keeping its own|in_source tessaline fovy_kept")
done
ROWS+=(
  "navi_each.interior_look|内観確認 turns the camera to the view from outside|in_source tessaline interior_look_exterior"
)

# A shape's making mode drawing the shape of another kind: the creation table's entry of the
# menu's (and the bar's) item given another kind's.
shape_kind() {
  change_line tessaline/shapes/creation/MDL_MAIN_create.cpp "$1" "$2"
}
revolve_as_box() { shape_kind '{6, 2, 24, 0}' '{2, 1, 0, 0}'; }
floor_as_roof() { shape_kind '{99, 1, 0, 0}' '{10, 1, 0, 0}'; }
wall_as_box() { shape_kind '{9, 0, 0, 0}' '{2, 1, 0, 0}'; }
roof_as_box() { shape_kind '{10, 1, 0, 0}' '{2, 1, 0, 0}'; }
sphere_as_cylinder() { shape_kind '{1, 2, 24, 0}' '{3, 2, 24, 1}'; }
box_as_cylinder() { shape_kind '{2, 1, 0, 0}' '{3, 2, 24, 1}'; }
cylinder_as_sphere() { shape_kind '{3, 2, 24, 1}' '{1, 2, 24, 0}'; }
prism_as_cylinder() { shape_kind '{4, 3, 8, 1}' '{3, 2, 24, 1}'; }
ring_as_cylinder() { shape_kind '{5, 2, 24, 0}' '{3, 2, 24, 1}'; }
extrusion_as_ring() { shape_kind '{7, 1, 0, 0}' '{5, 2, 24, 0}'; }
sweep_as_cylinder() { shape_kind '{8, 1, 0, 0}' '{3, 2, 24, 1}'; }

# menu row, bar row, breakage, what it does
for shape in "shape_revolution modelling_revolve revolve_as_box 回転体_draws_a_box" \
  "shape_floor modelling_floor floor_as_roof 床／天井_draws_a_roof" \
  "shape_wall modelling_wall wall_as_box 壁_draws_a_box" \
  "shape_roof modelling_roof roof_as_box 屋根_draws_a_box" \
  "shape_sphere modelling_sphere sphere_as_cylinder 球体_draws_a_cylinder" \
  "shape_box modelling_box box_as_cylinder 直方体_draws_a_cylinder" \
  "shape_cylinder modelling_cylinder cylinder_as_sphere 円柱／円錐_draws_a_sphere" \
  "shape_prism modelling_prism prism_as_cylinder 角柱／角錐_draws_a_cylinder" \
  "shape_ring modelling_ring ring_as_cylinder 輪_draws_a_cylinder" \
  "shape_extrusion modelling_extrude extrusion_as_ring 押し出し_draws_a_ring" \
  "shape_sweep modelling_sweep sweep_as_cylinder 掃引体_draws_a_cylinder"; do
  read -r by_menu by_bar patch what <<<"$shape"
  ROWS+=("menus.$by_menu|${what//_/ } (its guidance still names it)|in_source tessaline $patch"
         "toolbars.$by_bar|${what//_/ } (its guidance still names it)|in_source tessaline $patch")
done

# The pane zoom's click zooming the other way: 拡大モード draws smaller, 縮小モード larger.
zoom_reversed() {
  change_line tessaline/view/src/MainWindow_zoom.cpp \
    'const bool in = Shell().BothViewMode == ZoomCameraMode::In;' \
    'const bool in = Shell().BothViewMode == ZoomCameraMode::Out;'
}

# The plan's scroll drag moving the view the other way.
scroll_reversed() {
  change_line tessaline/view/src/VIW_MAIN_navigate.cpp \
    'const KxVec3 n{c.x - p.x + q.x, c.y - p.y + q.y, c.z - p.z + q.z};' \
    'const KxVec3 n{c.x + p.x - q.x, c.y + p.y - q.y, c.z + p.z - q.z};'
}

ROWS+=(
  "menus.pane_zoom_in|a click in 拡大モード zooms out|in_source tessaline zoom_reversed"
  "menus.pane_zoom_out|a click in 縮小モード zooms in|in_source tessaline zoom_reversed"
  "menus.pane_scroll|the scroll drag moves the plan the other way|in_source tessaline scroll_reversed"
)

# 視点数値設定's OK giving the camera the angle it had when the dialog opened.
view_numbers_ok_old_angle() {
  change_line tessaline/parts/src/Viw_EasyForm.cpp '        s.Fov = fov_;' '        s.Fov = saved_.Fov;'
}

# 視点数値設定's Cancel taken as its OK: the values typed and previewed kept.
view_numbers_cancel_as_ok() {
  change_line tessaline/parts/src/Viw_EasyForm.cpp '    CancelSteps(true);' '    OKCmd_Click();'
}

ROWS+=(
  "menus.view_numbers|OK gives the camera the angle it had when the dialog opened|in_source tessaline view_numbers_ok_old_angle"
  "menus.view_numbers|キャンセル taken as OK, the values typed and previewed kept|in_source tessaline view_numbers_cancel_as_ok"
)

# The walls' display: the front walls' attribute and all walls' attribute given each as the other.
walls_front_and_all_swapped() {
  change_line tessaline/view/src/qw_main/redraw.cpp \
    'View().WallDispMode == 1 ? 0x10001 : 0x100FF);' 'View().WallDispMode == 2 ? 0x10001 : 0x100FF);'
}

# The walls shown whole hidden as when none are shown.
walls_all_hidden() {
  change_line tessaline/view/src/qw_main/redraw.cpp \
    'if (View().WallDispMode == 1 || View().WallDispMode == 2) {' \
    'if (View().WallDispMode >= 0) {'
}

ROWS+=(
  "menus.walls_front_hidden|手前の壁だけ非表示 hides all walls, すべての壁を非表示 the front ones|in_source tessaline walls_front_and_all_swapped"
  "menus.walls_none|手前の壁だけ非表示 hides all walls, すべての壁を非表示 the front ones|in_source tessaline walls_front_and_all_swapped"
  "menus.walls_all|すべての壁を表示 hides the walls as すべての壁を非表示 does|in_source tessaline walls_all_hidden"
)

# The grid display's switch ticking its item while the grid stays as it was.
grid_kept() {
  change_line tessaline/view/src/DisplayToggles.cpp \
    '        engine.SetGridMode(next);' '        engine.SetGridMode(next == mode ? next : mode);'
}

ROWS+=(
  "menus.grid_display|グリッド表示 ticks its item, the grid staying as it was|in_source tessaline grid_kept"
)

# 画角変更モード's drag taking the camera nearer instead of widening its angle.
angle_drag_dollies() {
  change_line tessaline/view/src/VIW_MAIN_navigate.cpp \
    'Kxi_WalkAlong(6, &e, &d, s.Fov, s.Bank, s.Distance, dx, dy);' \
    'Kxi_WalkAlong(4, &e, &d, s.Fov, s.Bank, s.Distance, dx, dy);'
}

ROWS+=(
  "menus.camera_angle|画角変更モード's drag moves the camera instead of widening its angle|in_source tessaline angle_drag_dollies"
)

# The main toolbar's and the plan bar's buttons of the same modes and switches.
ROWS+=(
  "toolbars.main_zoom_in|a click in 拡大モード zooms out|in_source tessaline zoom_reversed"
  "toolbars.main_zoom_out|a click in 縮小モード zooms in|in_source tessaline zoom_reversed"
  "toolbars.plan_scroll|the scroll drag moves the plan the other way|in_source tessaline scroll_reversed"
  "toolbars.main_grid|グリッド表示 ticks its item, the grid staying as it was|in_source tessaline grid_kept"
  "toolbars.main_walls|手前の壁だけ非表示 hides all walls, すべての壁を非表示 the front ones|in_source tessaline walls_front_and_all_swapped"
)

# シェーディング表示 ticking its item while the engine keeps shading.
shading_kept() {
  change_line tessaline/view/src/DisplayToggles.cpp \
    'view::Engine().SetShadingMode(shaded ? 1 : 0);' 'view::Engine().SetShadingMode(1);'
}

ROWS+=(
  "menus.shading|シェーディング表示 ticks its item, the faces staying shaded|in_source tessaline shading_kept"
)

# A drawing the engine refuses told as one with nothing in it to read, so the user is not told
# that the file cannot be read.
dxf_refusal_told_as_empty() {
  change_line tessaline/documents/src/Imports.cpp \
    '        return kDxfReadFailed;' '        return kDxfNothingToRead;'
}

ROWS+=(
  "dxf_roundtrip.refused_then_saved|a drawing the engine refuses is told as holding nothing to read|in_source tessaline dxf_refusal_told_as_empty"
)
