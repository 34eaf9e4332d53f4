# A row for the parts tree's guard against dialogs its node commands must not open over, made in
# the programs' source (in_source, change_line).

# The tree's guard forgets the light dialog: a double click on a viewpoint opens its dialog over
# the open light dialog.
tree_guard_forgets_light_dialog() {
  change_line tessaline/parts/src/Lev_WindowForm.cpp \
    'sel.OpenDialog != 1 && Shell().LightDialogOpen == 0 &&' \
    'sel.OpenDialog != 1 &&'
}

ROWS+=(
  "menus.tree_waits_for_lights|the parts tree's node commands open their dialogs over the light dialog|in_source tessaline tree_guard_forgets_light_dialog"
)
