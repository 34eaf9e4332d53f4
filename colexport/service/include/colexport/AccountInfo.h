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

    // "yyyy/MM/dd hh:mm:ss" as the service writes it, or ISO 8601; anything else leaves the
    // time invalid.
    void SetRegTime(const std::string& text);
};

} // namespace colexport
