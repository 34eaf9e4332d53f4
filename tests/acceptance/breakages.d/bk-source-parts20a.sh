# Rows for the file choosers' starting folders, made in the programs' source (in_source,
# change_line).

# 帳票マスター選択 starts in the data folder's "sample" as written, not the folder "SAMPLE" the
# program folder installs.
report_master_folder_as_written() {
  change_line tessaline/shell/src/Etc_File.cpp \
    'platform::ResolveCase((KxRegist().DataDir() + QStringLiteral("sample")).toStdString()));' \
    '(KxRegist().DataDir() + QStringLiteral("sample")).toStdString());'
}

ROWS+=(
  "outputs_table.parts_list_master_chosen|帳票マスター選択 opens in a sample folder the program folder does not have, so the template's name picks no template|in_source tessaline report_master_folder_as_written"
)
