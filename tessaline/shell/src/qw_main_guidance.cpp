/*
 * Turns a command key into the Japanese line for the status bar. ShowGuidance passes the key to
 * GuidanceText, which first handles the keys whose text depends on the program's state (product
 * name, undo entry, menu checks) and then looks in a fixed table. That table is built once, from
 * literal entries and from two generated entries for each shape.
 */
#include "shell/qw_main/guidance.h"

#include "shell/AppHooks.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"

#include <qtforms/MenuItem.h>

#include <map>

namespace tessaline::QW_MAIN {

namespace {
// One row yields two texts, for the finished shape and for the drag that draws it. The word is
// Latin-1 and forms the key; the name is UTF-16 and goes into the text.
struct ShapeWord {
    const char* word;
    const char16_t* name;
    bool base; // the drag asks for the base, else for the size
};
// A shape added here gets both its keys without an entry in the table below. The word must match
// the key that callers pass, including its letter case.
const ShapeWord kShapes[] = {
    {"Roof", u"屋根", false},          {"Sphere", u"球体", false},
    {"Cube", u"直方体", true},         {"Cylinder", u"円柱/円錐", true},
    {"Pole", u"角柱/角錐", true},      {"Ring", u"輪", false},
    {"Revolve", u"回転体", true},      {"Pull", u"押し出し形状", false},
    {"Sweep", u"掃引体", false},       {"Wall", u"壁", true},
    {"Floor", u"床／天井", false},
};

const std::map<QString, QString>& FixedTexts() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. Nothing in it may depend on state that changes; such texts belong in
    // GuidanceText.
    static const std::map<QString, QString> texts = [] {
        std::map<QString, QString> t = {
            {"Init", u"新規ファイルを作成します"_qs},
            {"Open", u"ファイルを読み込みます"_qs},
            // The parts import's own text, given with its command.
            {"ReadQw", u"選択したパーツファイルの内容を現在の階層に読み込みます"_qs},
            {"ReadDxf", u"選択したＤＸＦファイルの内容を現在の階層に読み込みます"_qs},
            {"OverWrite", u"編集した内容をファイルに上書き保存しました"_qs},
            {"Write", u"編集した内容を新規ファイルに保存"_qs},
            {"ImageWrite", u"表示内容をイメージファイル(BMP)に保存"_qs},
            {"EditMode", u"形状を選択可能なモードに設定しました"_qs},
            {"Cut", u"選択中のオブジェクトを切り取りました（「貼り付け」で貼り付け可能）"_qs},
            {"Copy", u"選択中のオブジェクトをコピーしました（「貼り付け」で貼り付け可能）"_qs},
            {"LinkCopy", QString()},
            {"Paste", u"カット／コピーされたオブジェクトを貼り付けました"_qs},
            {"AxisXY", u"パース図上での移動方向をＸ－Ｙ方向に設定しました"_qs},
            {"AxisXZ", u"パース図上での移動方向をＸ－Ｚ方向に設定しました"_qs},
            {"AxisYZ", u"パース図上での移動方向をＹ－Ｚ方向に設定しました"_qs},
            {"FrontView", u"正面図を表示します"_qs},
            {"TopView", u"上面図を表示します"_qs},
            {"TopView2", u"平面図を表示します"_qs},
            {"EastView", u"東立面図を表示します"_qs},
            {"WestView", u"西立面図を表示します"_qs},
            {"NorthView", u"北立面図を表示します"_qs},
            {"SouthView", u"南立面図を表示します"_qs},
            {"PersView", u"パース図を表示します"_qs},
            {"AllView", u"三面図を表示します"_qs},
            {"TwoSideView", u"２面表示に切り替えます"_qs},
            {"AllView1", u"三面図で全体がおさまるように拡大／縮小しました"_qs},
            {"AllView2", u"パース図で全体がおさまるように拡大／縮小しました"_qs},
            {"ZoomIn",
             u"三面図・パース図を拡大(ﾋﾟｯｸした点を中心／ﾄﾞﾗｯｸﾞした矩形内を表示(三面図のみ))"_qs},
            {"Walk", u"ウォークスルーを実行"_qs},
            {"AviOutput", u"ビデオに出力"_qs},
            {"ViewEasySet", u"視点パラメータを簡易指定"_qs},
            {"Light", u"光源パラメータを設定"_qs},
            {"GeneralProperty", u"描画に関する環境を設定"_qs},
            // Every other command of the table has a line of its own as well.
            {"CopyClipboard", u"表示内容をクリップボードにコピー"_qs},
            {"Deselect", u"選択を解除しました"_qs},
            {"Allocate", u"マウスで選択中のオブジェクトの配置位置を指定して下さい"_qs},
            {"SetColor", u"選択中のオブジェクトの色を設定"_qs},
            {"SetTexture", u"選択中のオブジェクトのテキスチャを設定"_qs},
            {"Anchor", u"アンカーを設定"_qs},
            {"Inline", u"インラインを設定"_qs},
            {"SetAttribute", u"選択中のパーツの属性を設定"_qs},
            {"SetObject", u"オブジェクトの関連付けを設定"_qs},
            {"ModelAction", u"動作を設定"_qs},
            {"ModelRoute", u"動作経路を設定"_qs},
            {"SensorDef", u"センサーを設定"_qs},
            {"AlignToGrid", u"グリッドへの吸着を切り替えました"_qs},
            {"CreateChildParts", u"新しい階層を作成します"_qs},
            {"MoveTo", u"指定した階層に移動します"_qs},
            {"MoveUp", u"上の階層に移動します"_qs},
            {"MoveDown", u"選択中のパーツの階層に移動します"_qs},
            {"SideView", u"側面図を表示します"_qs},
            {"Scroll", u"スクロール：三面図ドラッグでスクロール"_qs},
            {"ZoomOut", u"三面図・パース図を縮小(ﾋﾟｯｸした点を中心)"_qs},
            {"CameraDrag", u"三面図ドラッグでカメラを移動"_qs},
            {"HorzVertViewChange", u"移動：パース図ドラッグで左右・上下移動"_qs},
            {"HorzViewChange", u"水平移動：パース図ドラッグで水平に移動"_qs},
            {"VertViewChange", u"垂直移動：パース図ドラッグで垂直に移動"_qs},
            {"Rotate", u"回転：パース図ドラッグで注視点の周りに回転"_qs},
            {"Move", u"ズーム:パース図ドラッグで近づく・遠ざかる"_qs},
            {"Look", u"見回す：パース図ドラッグでスクロール"_qs},
            {"Zoom", u"画角変更：パース図ドラッグで画角を変更"_qs},
            {"Bank", u"頭の傾き：パース図ドラッグで頭を傾ける"_qs},
            {"ViewRotate", u"回転：パース図ドラッグで見ているものを回転"_qs},
            {"ColorEdit", u"色を編集"_qs},
            {"PartsLevelView", u"パーツの階層を表示"_qs},
            {"ViewNumericSet", u"視点パラメータを数値指定"_qs},
        };
        // These assignments come after the literal entries, so a literal entry with the same key
        // would be overwritten.
        for (const auto& s : kShapes) {
            const QString word = QString::fromLatin1(s.word);
            const QString name = QString::fromUtf16(s.name);
            // Cube gives 直方体が作成されました.
            t[word] = name + u"が作成されました"_qs;
            // CubeDrag gives マウスドラッグで直方体の底面を指定して下さい, since its base flag is true; SphereDrag asks
            // for 大きさ instead of 底面.
            t[word + u"Drag"_qs] = u"マウスドラッグで"_qs + name + u'の' +
                                   (s.base ? u"底面"_qs : u"大きさ"_qs) + u"を指定して下さい"_qs;
        }
        return t;
    }();
    return texts;
}

// The order of the tests matters: the menu is looked up only once the main window is loaded and
// the name is known to exist. If either fails the answer is false, the same as for an unchecked
// item.
bool MenuChecked(const QString& name) {
    return MainWindowForm::InstanceIfLoaded() && MainWindow::HasMenu(name) &&
           MainWindow::Menu(name).Checked();
}
} // namespace

// The state-dependent keys return before the table is searched, so a table entry for one of them
// would never be used. Keys are case-sensitive.
QString GuidanceText(const QString& key) {
    if (key == u"Quit"_qs)
        return Shell().AppProductName + u"を終了します"_qs;
    // Type 0 gives an empty text; otherwise the caption of undo entry 1 is put in front of the
    // fixed ending.
    if (key == u"Undo"_qs)
        return Undo().UndoType(1) == 0 ? QString() : Undo().UndoCaption(1) + u"を取り消しました"_qs;
    // These two describe the switch the caller is about to make.
    if (key == u"ShadingMode"_qs)
        return MenuChecked(u"ShadingModeMenu"_qs) ? u"ワイヤフレーム表示に切り替えました"_qs
                                                  : u"シェーディング表示に切り替えました"_qs;
    // The check mark still shows the old state here, so a checked item gives the ＯＦＦ text. Calling
    // this after the menu has been toggled would announce the opposite.
    if (key == u"TextureMode"_qs)
        return MenuChecked(u"TextureModeMenu"_qs) ? u"テキスチャの表示をＯＦＦに切り替えました"_qs
                                                  : u"テキスチャの表示をＯＮに切り替えました"_qs;
    const auto& t = FixedTexts();
    auto it = t.find(key);
    // An unknown key gives an empty string, as does LinkCopy, whose entry is blank on purpose of
    // the table; callers can't tell the two apart.
    return it == t.end() ? QString() : it->second;
}

// A key without a text still sets the message, to an empty one.
void ShowGuidance(const QString& key) { Hooks().SetStatusMessage(GuidanceText(key)); }

} // namespace tessaline::QW_MAIN
