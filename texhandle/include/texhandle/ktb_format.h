// The texture file format, in one place for every reader and writer of the suite.
//
// A texture file (".ktb") is a Windows bitmap whose file-size field (bfSize, bytes 2-5) stops at
// the end of the picture and so points at a tagged attribute block behind it:
//
//   B + 0    KtbHeader (32 bytes): "KTB\0", 1, tag-table offset from B (32), 1,
//            tag-table bytes, revision (1 or 2), tag count, data-block bytes
//   B + 32   tag count x KtbTag (64 bytes each)
//   then     the data block, data-block bytes long
//
// All numbers are little-endian. A tag is found by class, kind and name (CP932, compared byte for
// byte), never by its position. Kind 2 and 3 tags keep their value in the record; kind 1 (a
// NUL-terminated CP932 string) and kind 4 (bytes) keep it in the data block at the record's
// offset. Revision 2 blocks end every installation photo entry with the photo's file name.
//
// ParseBlock and TagValue check every offset, length and count against the bytes they are given;
// a block that does not fit is refused, a tag whose value lies outside the data block is absent.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

static_assert(std::endian::native == std::endian::little, "the texture format is little-endian");

namespace ktb {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kTagSize = 64;
constexpr std::size_t kNameSize = 32;
constexpr std::size_t kMappingInfoSize = 68;
constexpr std::size_t kRefInfoSize = 13;
constexpr std::size_t kSpecularInfoSize = 28;

enum TagClass : int32_t { kClassAttribute = 1, kClassTexture = 2 };
enum TagKind : int32_t { kKindString = 1, kKindInt = 2, kKindDouble = 3, kKindBinary = 4 };

#pragma pack(push, 1)
struct KtbHeader {
    char magic[4];
    int32_t one1;
    int32_t tableOffset;
    int32_t one2;
    int32_t tableBytes;
    int32_t revision;
    uint32_t tagCount;
    uint32_t dataBytes;
};

struct KtbTag {
    int32_t tagClass;
    int32_t kind;
    int32_t one;
    int32_t offset;
    int32_t size;
    int32_t intValue;
    double doubleValue;
    char name[kNameSize];
};

// Value of "貼付方法": how a paste takes over the texture's settings.
struct KtbMappingInfo {
    int32_t preset;
    int32_t takeOver; // 1 target level, 2 paste method, 4 direction
    int32_t targetLevel;
    int32_t pasteMethod;
    int32_t direction;
    int32_t sizeMode; // 1: extents are millimetres, else repeat counts
    double horizontal;
    double vertical;
    uint8_t reserved[16];
    int32_t mappingCode;
    double mappingValue;
};

// Value of "反射方法".
struct KtbRefInfo {
    int32_t kind;
    uint8_t strength;
    float value1;
    float value2;
};

// Value of "反射/発光".
struct KtbSpecularInfo {
    float specular[3];
    float emission[3];
    float extra;
};
#pragma pack(pop)

static_assert(sizeof(KtbHeader) == kHeaderSize);
static_assert(sizeof(KtbTag) == kTagSize);
static_assert(sizeof(KtbMappingInfo) == kMappingInfoSize);
static_assert(sizeof(KtbRefInfo) == kRefInfoSize);
static_assert(sizeof(KtbSpecularInfo) == kSpecularInfoSize);

// The attribute vocabulary (UTF-8 here; the file holds CP932).
namespace tag {
inline constexpr std::string_view kComment = "コメント";
inline constexpr std::string_view kName = "名称";
inline constexpr std::string_view kModelNumber = "型番";
inline constexpr std::string_view kPrice = "金額";
inline constexpr std::string_view kRemarks = "備考";
inline constexpr std::string_view kTotals = "集計対象";
inline constexpr std::string_view kMapping = "貼付方法";
inline constexpr std::string_view kMaker = "メーカー名";
inline constexpr std::string_view kSeries = "シリーズ";
inline constexpr std::string_view kProductName = "品名";
inline constexpr std::string_view kColour = "色";
inline constexpr std::string_view kPriceUnit = "価格単位";
inline constexpr std::string_view kSizeW = "サイズW";
inline constexpr std::string_view kSizeD = "サイズD";
inline constexpr std::string_view kSizeT = "サイズT";
inline constexpr std::string_view kFeatures = "特徴";
inline constexpr std::string_view kMaterial = "材質";
inline constexpr std::string_view kStyle = "スタイル";
inline constexpr std::string_view kPhotoCount = "施工写真の数";
inline constexpr std::string_view kReflection = "反射方法";
inline constexpr std::string_view kSpecular = "反射/発光";
inline constexpr std::string_view kPhotoPrefix = "施工写真"; // followed by the number from 1
} // namespace tag

// The fifteen product texts, in the order of the attribute records.
enum TextField : int {
    kTextComment,
    kTextName,
    kTextModelNumber,
    kTextRemarks,
    kTextSeries,
    kTextProductName,
    kTextColour,
    kTextPriceUnit,
    kTextSizeW,
    kTextSizeD,
    kTextSizeT,
    kTextFeatures,
    kTextMaterial,
    kTextStyle,
    kTextMaker,
    kTextCount
};
std::string_view TextTagName(int field);

// CP932 bytes of a UTF-8 tag name (the vocabulary is cached).
const std::string& Cp932Name(std::string_view utf8);

// The name of a record up to its NUL; nullopt when the 32 bytes hold no NUL.
std::optional<std::string_view> TagName(const KtbTag& t);

struct Block {
    KtbHeader header{};
    std::vector<KtbTag> tags;
    std::string_view data; // the data block, inside the bytes given to ParseBlock
};

enum class ParseStatus { kOk, kNoBlock, kBadMagic, kTruncated };

// Parses the block at `offset` of `file`. kNoBlock when the file ends at `offset`, kBadMagic when
// the three letters are not "KTB", kTruncated when the header, tag table or data block reach past
// the end of `file` (also a tag count too large for the file).
ParseStatus ParseBlock(std::string_view file, std::size_t offset, Block& out);

// The bytes of a kind-1 or kind-4 value, or nullopt when offset or size lie outside the data.
std::optional<std::string_view> TagValue(const Block& b, const KtbTag& t);
// A kind-1 string up to its NUL, which must lie inside the data block.
std::optional<std::string_view> TagString(const Block& b, const KtbTag& t);

// Offset of the block: bfSize of a bitmap file, 0 when the file is no bitmap.
uint32_t BlockOffset(std::string_view file);

// Writes a block tag by tag, in table order, keeping the running data offset that tags without
// data carry as their offset.
class BlockWriter {
public:
    void AddString(int32_t tagClass, std::string_view nameUtf8, std::string_view cp932);
    void AddInt(int32_t tagClass, std::string_view nameUtf8, int32_t value);
    void AddBinary(int32_t tagClass, std::string_view nameUtf8, std::string_view bytes);
    std::size_t tagCount() const { return tags_.size(); }
    std::string Build(int32_t revision) const;

private:
    KtbTag& NewTag(int32_t tagClass, int32_t kind, std::string_view nameUtf8);
    std::vector<KtbTag> tags_;
    std::string data_;
};

// The vocabulary, as a writer lays it out: the texts (CP932, empty ones are skipped), the fixed
// records and the photos. Used for both attribute records of the suite.
struct Photo {
    std::string bytes;
    std::optional<std::string> nameCp932; // written after the bytes in revision-2 blocks
};
struct VocabularyValues {
    std::array<std::string, kTextCount> textsCp932;
    int32_t price = 0;
    int32_t totals = 1;
    std::array<uint8_t, kMappingInfoSize> mapping{};
    std::array<uint8_t, kRefInfoSize> reflection{};
    std::array<uint8_t, kSpecularInfoSize> specular{};
    std::vector<Photo> photos;
};
std::string BuildVocabularyBlock(const VocabularyValues& v, int32_t revision);

// What a reader finds of the vocabulary; a later tag of one name wins, photos keep table order.
struct VocabularyFound {
    std::array<std::optional<std::string>, kTextCount> textsCp932;
    std::optional<int32_t> price;
    std::optional<int32_t> totals;
    std::optional<int32_t> photoCount;
    std::optional<std::string_view> mapping;    // exactly 68 bytes
    std::optional<std::string_view> reflection; // exactly 13 bytes
    std::optional<std::string_view> specular;   // exactly 28 bytes
    std::vector<std::string_view> photos;       // raw entries, in table order
};
VocabularyFound ReadVocabulary(const Block& b);

struct PhotoEntry {
    int32_t flag = 0;
    std::string_view bytes;
    std::string_view nameCp932; // empty unless the entry carries one
};
// Splits a photo entry; nullopt when its byte count does not fit the entry.
std::optional<PhotoEntry> SplitPhotoEntry(std::string_view entry, bool withName);

} // namespace ktb
