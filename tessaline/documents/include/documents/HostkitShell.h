// The host services library's shell calls that the documents use. This system has no jump
// list, so the two jump-list calls answer as on a system without one (0, nothing registered).
// The PNG thumbnail goes behind the model body (the host library's trailer), where model
// readers ignore it.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::Hostkit {

int32_t HKIT_RegistJumpList();
int32_t HKIT_AddJumpList(const QString& path);
// Appends the PNG file to the model file with its trailer; 1 when appended, 0 otherwise.
int32_t HKIT_SetPNGThumbImage(const QString& modelFile, const QString& pngFile);
// Mail with an attachment, opened in the user's mail program: 0 or more handed over (1 the user
// cancelled there), below 0 a failure (-3 no mail system).
int32_t SendK3DMail(int32_t window, const QString& address, const QString& name,
                    const QString& subject, const QString& body, const QString& attachment);

} // namespace tessaline::Hostkit
