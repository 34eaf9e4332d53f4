// A stand-in of the publishing service: its CGI scripts (items, accounts, folders) on a plain and
// an HTTPS loopback server, with accounts, folders and items in memory and a record of every call.
//
// Texts are bytes as they travel (CP932). Values the client escapes arrive escaped; the scripts
// compare and store them with the five entities undone, as the service does. A script that takes
// a password answers 403 on the plain server, so a client that sends one over plain HTTP fails.
#pragma once

#include "standins/http_server.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace standins {

class TestCa;

struct ServiceCall {
    bool secure = false;
    std::string script; // "/cgi-bin/login.pl" and so on
    std::vector<std::pair<std::string, std::string>> fields; // decoded from the form, as sent
    std::vector<MultipartPart> files;                        // multipart parts with a file name

    std::string Field(const std::string& name) const; // the first of that name, or empty
    bool Has(const std::string& name) const;
    std::vector<std::string> FieldNames() const;
};

struct ServiceItem {
    std::string id, name, regtime, user, thumb, size;
    std::string userNo, accessCode, free = "1", vidivi = "0", memo, url; // pro items
    bool pro = false;
    std::string archive, thumbnail; // the uploaded files' bytes
};

struct ServiceFolder {
    std::string userNo, accessCode, name;
};

class PublishingService {
public:
    explicit PublishingService(const TestCa& ca);
    ~PublishingService();
    PublishingService(const PublishingService&) = delete;
    PublishingService& operator=(const PublishingService&) = delete;

    bool ok() const;
    int plainPort() const;
    int securePort() const;

    // An account; `complete` false: registration not finished (login error 5). Returns the user
    // number.
    std::string AddAccount(const std::string& mail, const std::string& password,
                           bool complete = true);
    std::string AddItem(ServiceItem item); // returns its id
    std::string AddFolder(const std::string& userNo, const std::string& name); // its access code
    // Open-area uploads beyond this count are refused with the oldest item named (default 10).
    void SetItemLimit(std::size_t n);
    // The next answers of a script are these replies, then the script answers again.
    void Override(const std::string& script, Reply reply);
    // A file the plain server gives for GET (the items' thumbnails).
    void Serve(const std::string& path, Reply reply);

    std::vector<ServiceCall> Calls() const; // in arrival order
    std::vector<ServiceItem> Items() const;
    std::vector<ServiceFolder> Folders() const;
    std::string PasswordOf(const std::string& mail) const; // empty for an unknown account
    std::string MailOf(const std::string& userNo) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace standins
