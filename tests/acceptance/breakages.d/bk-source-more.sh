# Rows made in the source (see bk-source.sh for in_source and change_line, bk-source-tools.sh for
# change_after): the everyday paths of a session — a new model's colour, the File menu of a new model, quitting with
# the save question.

# The default colour of a new model's surfaces set without its diffuse and specular parts: the
# faces all take one flat shade, whichever way they face the light.
default_colour_flat() {
  change_line tessaline/app/src/MainWindow_init.cpp 'Kxi_SetColor(0, &colour, text.constData());' \
    'for (int i = 0; i < 3; ++i) { colour.diffuse[i] = colour.specular[i] = 0; } Kxi_SetColor(0, &colour, text.constData());'
}

# The default colour of a new model's surfaces set black.
default_colour_black() {
  change_line tessaline/app/src/MainWindow_init.cpp 'Kxi_SetColor(0, &colour, text.constData());' \
    'for (int i = 0; i < 3; ++i) { colour.ambient[i] = colour.diffuse[i] = colour.specular[i] = 0; } Kxi_SetColor(0, &colour, text.constData());'
}

# The drawing's outputs of the export menu offered whether or not the high-quality output is.
exports_always_offered() {
  change_after tessaline/documents/src/DocumentsCommands.cpp 'void FollowRaytrace(MenuDecisions& m) {' \
    'm.Enable("ExportDataMenu", i, on);' 'm.Enable("ExportDataMenu", i, on || i > 0);'
}

QUIT=tessaline/app/src/MainWindow_quit.cpp

# はい and いいえ of the save question on quitting taken the one for the other: はい ends without
# saving, いいえ saves.
quit_answers_swapped() {
  change_after "$QUIT" 'void QuitMenu_Click() {' '} else if (a == vbYes) {' '} else if (a == vbNo) {'
}

# キャンセル of the save question on quitting taken as いいえ: the program ends, the edit lost.
quit_cancel_ends() {
  change_after "$QUIT" 'void QuitMenu_Click() {' 'if (a == vbCancel) {' 'if (a == vbNo) {'
}

ROWS+=(
  "new_model.walls_shaded|a new model's default colour set without its diffuse and specular parts: one flat shade|in_source tessaline default_colour_flat"
  "furnish.new_model_colours|a new model's default colour set black|in_source tessaline default_colour_black"
  "file_menu.after_new|the export menu's outputs of the drawing offered on an empty model|in_source tessaline exports_always_offered"
  "quit.yes|はい on quitting ends without saving|in_source tessaline quit_answers_swapped"
  "quit.no|いいえ on quitting saves the model|in_source tessaline quit_answers_swapped"
  "quit.cancel|キャンセル on quitting ends the program|in_source tessaline quit_cancel_ends"
)
