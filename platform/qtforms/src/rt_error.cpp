#include "qtforms/rt_error.h"

#include "tlos/msgbox.h"

#include <new>

namespace rt {

ErrObject Err;

QString ErrorDescription(int32_t number) {
    switch (number) {
    case ErrInvalidCall:
        return QStringLiteral("プロシージャの呼び出しまたは引数が不正です。");
    case ErrOverflow:
        return QStringLiteral("オーバーフローしました。");
    case ErrOutOfMemory:
        return QStringLiteral("メモリが不足しています。");
    case ErrSubscript:
        return QStringLiteral("インデックスが有効範囲にありません。");
    case ErrDivisionByZero:
        return QStringLiteral("0 で除算しました。");
    case ErrTypeMismatch:
        return QStringLiteral("型が一致しません。");
    case ErrBadFileName:
        return QStringLiteral("ファイル名または番号が不正です。");
    case ErrFileNotFound:
        return QStringLiteral("ファイルが見つかりません。");
    case ErrPathFileAccess:
        return QStringLiteral("パスまたはファイル名が無効です。");
    case ErrPathNotFound:
        return QStringLiteral("パスが見つかりません。");
    case ErrObjectNotSet:
        return QStringLiteral("オブジェクト変数が設定されていません。");
    case ErrNoSuchElement:
        return QStringLiteral("コントロール配列の要素が存在しません。");
    case ErrAlreadyLoaded:
        return QStringLiteral("オブジェクトは既に読み込まれています。");
    default:
        return QString();
    }
}

Error::Error(int32_t number, const QString& description)
    : number_(number), description_(description.isEmpty() ? ErrorDescription(number) : description),
      what_(QString::number(number).toStdString() + " " + description_.toStdString()) {}

Error CaughtError() {
    try {
        throw;
    } catch (const platform::ProcessEnded&) {
        throw;
    } catch (const Error& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return Error(ErrOutOfMemory);
    } catch (const std::exception& e) {
        return Error(ErrInvalidCall, QString::fromUtf8(e.what()));
    } catch (...) {
        return Error(ErrInvalidCall);
    }
}

} // namespace rt
