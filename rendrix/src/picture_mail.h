// Sending the picture as a JPEG attachment through the simple mail interface ("MAPI32.DLL",
// loaded at the first mail and kept). The result document's mail command calls it.
#pragma once

#include <string>

namespace rendrix {

class CDib;

// The attachment's name: the title up to its first "." with ".jpg".
std::string MailAttachmentName(const std::string& title);
// Whether the mail interface can be loaded.
bool MailPossible();
// Writes the picture to a temporary "afx" file, hands it to the mail interface and deletes it.
// Failures show their message; a user abort or a failed logon ends quietly.
void SendPictureAsMail(const CDib& picture, const std::string& title);

} // namespace rendrix
