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
// Writes the picture as a JPEG named by the title into a new "afx" folder of the temporary
// folder and hands it to the mail interface. Failures show their message; a user abort or a
// failed logon ends quietly; in those cases the folder goes at once. A picture the mail program
// took stays: the desktop's mail program returns before the mail client has read it.
void SendPictureAsMail(const CDib& picture, const std::string& title);
// Removes the attachment folders that earlier mails left, once they are a day old (a compose
// window may still hold a younger one). Run at the start.
void RemoveOldMailAttachments();

} // namespace rendrix
