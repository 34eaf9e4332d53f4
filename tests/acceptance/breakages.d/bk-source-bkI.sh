# Rows made in the source (see bk-source.sh for in_source and change_line, bk-source-tools.sh for
# change_after): the help menu's pages, boxes and windows handed over.

HELP_PAGES=tessaline/ui/src/Hlp_Main.cpp

# The web page of the help menu's entry N opened at the address of entry M's shortcut (its status
# text still names N's page).
page_address_of() {
  change_line "$HELP_PAGES" 'ShortcutAddress(KxRegist().InstallDir() + QString::fromLatin1(p->file));' \
    "ShortcutAddress(KxRegist().InstallDir() + QString::fromLatin1((index == $1 ? Page($2) : p)->file));"
}
support_at_builder() { page_address_of 0 5; }
gallery_at_magazine() { page_address_of 1 3; }
datacenter_at_center() { page_address_of 2 11; }
magazine_at_gallery() { page_address_of 3 1; }
builder_at_support() { page_address_of 5 0; }
product_at_top() { page_address_of 6 10; }
top_at_product() { page_address_of 10 6; }

ROWS+=(
  "menus.web_support|サポート情報ページ opens the builder search's address|in_source tessaline support_at_builder"
  "menus.web_gallery|「パースギャラリー」のページ opens the magazine's address|in_source tessaline gallery_at_magazine"
  "menus.web_datacenter|the download page opens the data center's front page|in_source tessaline datacenter_at_center"
  "menus.web_magazine|「Webマガジン」のページ opens the gallery's address|in_source tessaline magazine_at_gallery"
  "menus.web_builder|「工務店検索」のページ opens the support page's address|in_source tessaline builder_at_support"
  "menus.web_product|the product's page opens the top page's address|in_source tessaline product_at_top"
  "menus.web_top|the top page opens the product's page address|in_source tessaline top_at_product"
)

# バージョン情報 given the registry key below the product's, where no version is recorded.
about_other_key() {
  change_line tessaline/app/src/settings/MainWindow_help_menus.cpp \
    'return fn(library.toUtf8().constData(), "Software\\Vardello\\3D Tessalux", "258",' \
    'return fn(library.toUtf8().constData(), "Software\\Vardello\\3D Tessalux\\VersionInfo", "258",'
}

# ユーザーズマニュアル looked for as a folder: the manual that is not there is handed to the
# desktop as if it were.
manual_taken_as_there() {
  change_line "$HELP_PAGES" '        if (!QFileInfo(path).isFile()) {' '        if (QFileInfo(path).isDir()) {'
}

# グラフィックスライブラリ切替's check for its tool turned round: the missing tool is started as if
# it were there.
graphics_tool_taken_as_there() {
  change_line tessaline/app/src/settings/MainWindow_settings_menus.cpp \
    'if (!QW_PROC::FileExists(utility)) {' 'if (QW_PROC::FileExists(utility)) {'
}

# 「フォトアルバム」のページ taken for a page with a shortcut of its own: no login to the album.
album_without_login() {
  change_line "$HELP_PAGES" '    if (index == 4) {' '    if (index == 40) {'
}

ROWS+=(
  "menus.about|バージョン情報 reads the version under another registry key|in_source tessaline about_other_key"
  "menus.manual|ユーザーズマニュアル hands the missing manual to the desktop as if it were installed|in_source tessaline manual_taken_as_there"
  "menus.graphics_library|グラフィックスライブラリ切替 starts its missing tool as if it were installed|in_source tessaline graphics_tool_taken_as_there"
  "menus.album|「フォトアルバム」のページ taken for a page of its own shortcut, with no login|in_source tessaline album_without_login"
)

# The start and the user's folders, and the mail's archive.

# The main window's hand-off server made but never listening: the window shows, and a model
# handed to it is not taken.
hand_off_not_served() {
  change_line tessaline/app/src/MainWindow_dde.cpp 'if (!s.server->IsListening())' \
    'if (s.server->IsListening())'
}

# The engine given a work folder of its own beside the run's (made open to other users), not
# the run's folder.
engine_work_beside() {
  change_line tessaline/app/src/MainWindow_init.cpp \
    'QFile::encodeName(QFileInfo(QW_MAIN::EnsureWorkFolder()).fileName()).constData());' \
    'QFile::encodeName(QFileInfo(QW_MAIN::EnsureWorkFolder()).fileName() + QStringLiteral("-kx")).constData());'
}

# 圧縮する's archive made, but the mail given the model unpacked.
mail_attaches_model() {
  change_line tessaline/documents/src/SendMailForm.cpp 'attachment = base + QStringLiteral(".lzh");' \
    'attachment = model;'
}

ROWS+=(
  "start.runtime_folders|the main window's hand-off server never listens|in_source tessaline hand_off_not_served"
  "userdata.work_folder|the engine works in a folder of its own beside the run's|in_source tessaline engine_work_beside"
  "shipped.mail_lzh|the mail attaches the model unpacked though 圧縮する was chosen|in_source tessaline mail_attaches_model"
)

# 特殊効果's notice on a display without Phong shading given the other notice (the current mode's),
# which does not say what the simulation needs.
sim_notice_swapped() {
  change_line tessaline/view/src/Env_SimForm.cpp '        result == 1' '        result != 1'
}

ROWS+=(
  "shipped.no_windows_instructions|特殊効果's notice tells of the current mode, not of the card the simulation needs|in_source tessaline sim_notice_swapped"
)

# The mail's archive made of the model's file as it lies on disk, not of the model the program
# saved for the mail.
mail_packs_file_on_disk() {
  change_line tessaline/documents/src/SendMailForm.cpp 'if (!PackModel(base, model)) {' \
    'if (!PackModel(base, Shell().FilePath)) {'
}

ROWS+=(
  "shipped.mail_lzh|the mail's archive packs the model's file on disk, not the model saved for the mail|in_source tessaline mail_packs_file_on_disk"
)
