#include "colexport/LoginMessages.h"

namespace colexport {

std::string GetLoginErrorMessage(int code) {
    switch (static_cast<unsigned>(code)) {
    case 1u: return "登録されていないメールアドレスです。";
    case 2u: return "パスワードが間違っています。";
    case 5u: return "アカウント登録が、まだ完了していません。";
    default: return {};
    }
}

} // namespace colexport
