// AccountInfo: the logged-in account of the publishing service, as the login and status replies
// fill it. A reply that lacks an element leaves the field as it was.
#pragma once

#include <QDateTime>

#include <string>

namespace colexport {

class AccountInfo {
public:
    std::string user_no, mail, password;
    QDateTime regtime; // invalid until a registration time parses
    int status = 0;
    int regist = 0;
    std::string access_code, folder_name;
    int error_code = 0;

    // Read as the user's locale reads dates ("2026/03/04 5:06:07", "2026/3/4", "2026年3月4日",
    // "5:06" ...); a text that does not read leaves the time invalid.
    void SetRegTime(const std::string& text);
};

} // namespace colexport
