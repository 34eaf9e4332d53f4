// A multipart/form-data body: text fields, byte parts and files, in the order added.
//
// The layout is the plain one every form upload of the suite sends (CR LF line ends):
//   --B
//   Content-Disposition: form-data; name="N"[; filename="F"]
//   [Content-Type: T]
//   (empty line)
//   content
//   ... one such part per field ...
//   --B--
// Services that compare the body byte for byte get it exactly so, with the boundary the caller
// chooses. Files are read while the body is sent, so a large upload is never held in memory.
#pragma once

#include <string>
#include <vector>

namespace tlhttp {

class Multipart {
public:
    // An empty boundary gives a random one.
    explicit Multipart(std::string boundary = {});

    // A text field; a non-empty contentType adds a Content-Type line to the part.
    void AddField(const std::string& name, const std::string& value,
                  const std::string& contentType = {});
    // A file part whose content is given in memory.
    void AddBytes(const std::string& name, const std::string& fileName, std::string bytes,
                  const std::string& contentType = "application/octet-stream");
    // A file part read from `path` when the body is sent; an empty fileName takes the last
    // component of the path. A file that cannot be read fails the request with ErrorCode::kFile.
    void AddFile(const std::string& name, std::string path, std::string fileName = {},
                 const std::string& contentType = "application/octet-stream");

    const std::string& boundary() const { return boundary_; }
    // "multipart/form-data; boundary=B", the value of the request's Content-Type.
    std::string ContentType() const;

    // The body as pieces: text held here, or the whole content of a file. The last piece is the
    // closing line.
    struct Piece {
        std::string bytes;
        std::string filePath; // when not empty, the piece is this file's content
    };
    std::vector<Piece> Pieces() const;

private:
    void AddHeader(const std::string& name, const std::string* fileName,
                   const std::string& contentType);

    std::string boundary_;
    std::vector<Piece> pieces_;
};

} // namespace tlhttp
