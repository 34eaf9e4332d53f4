# A row for the motion editor's sound dialog, made in the programs' source (in_source,
# change_line).

# 効果音の設定's OK writes back the names read at opening, dropping what was typed.
sound_names_not_written() {
  change_line tessaline/animation/src/SoundForm.cpp \
    'Kxi_SetSound(SoundModel, i, -1, FileNameText(i).text().toUtf8().constData());' \
    'Kxi_SetSound(SoundModel, i, -1, SoundFiles[size_t(i)].toUtf8().constData());'
}

ROWS+=(
  "menus.motion_sounds|効果音の設定's OK writes back the names read at opening, not the typed ones|in_source tessaline sound_names_not_written"
)
