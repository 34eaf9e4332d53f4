#include "corelink/dib.h"

#include <array>
#include <memory>

namespace corelink {

namespace {

constexpr int kMaxColours = 236;

struct Node {
    bool leaf = false;
    int64_t count = 0, red = 0, green = 0, blue = 0;
    std::array<std::unique_ptr<Node>, 8> child;
    Node* next = nullptr; // next reducible node of the same level
};

class Octree {
public:
    void Add(uint8_t b, uint8_t g, uint8_t r) {
        std::unique_ptr<Node>* slot = &root_;
        for (int level = 0;; ++level) {
            if (!*slot) {
                *slot = std::make_unique<Node>();
                if (level == 8) {
                    (*slot)->leaf = true;
                    ++leaves_;
                } else {
                    (*slot)->next = reducible_[level];
                    reducible_[level] = slot->get();
                }
            }
            Node* n = slot->get();
            if (n->leaf) {
                ++n->count;
                n->red += r;
                n->green += g;
                n->blue += b;
                break;
            }
            const int mask = 0x80 >> level;
            const int index = (r & mask ? 4 : 0) + (g & mask ? 2 : 0) + (b & mask ? 1 : 0);
            slot = &n->child[index];
        }
        while (leaves_ > kMaxColours)
            Reduce();
    }

    int leaves() const { return leaves_; }

    void Emit(std::vector<PaletteEntry>& out) const { Emit(root_.get(), out); }

private:
    void Reduce() {
        int level = 7;
        while (level > 0 && !reducible_[level])
            --level;
        Node* n = reducible_[level];
        if (!n)
            return;
        reducible_[level] = n->next;
        int children = 0;
        for (auto& c : n->child) {
            if (!c)
                continue;
            n->count += c->count;
            n->red += c->red;
            n->green += c->green;
            n->blue += c->blue;
            c.reset();
            ++children;
        }
        n->leaf = true;
        leaves_ += 1 - children;
    }

    static void Emit(const Node* n, std::vector<PaletteEntry>& out) {
        if (!n)
            return;
        if (n->leaf) {
            const int64_t c = n->count ? n->count : 1;
            out.push_back({uint8_t(n->blue / c), uint8_t(n->green / c), uint8_t(n->red / c), 0});
            return;
        }
        for (const auto& c : n->child)
            Emit(c.get(), out);
    }

    std::unique_ptr<Node> root_;
    std::array<Node*, 8> reducible_{};
    int leaves_ = 0;
};

} // namespace

std::vector<PaletteEntry> BuildOctreePalette(const DibImage& img, bool addBlack) {
    const int width = img.header.biWidth;
    const int height = img.header.biHeight;
    const int64_t stride = RowStride24(width);
    if (width <= 0 || height <= 0 || img.bits.size() < std::size_t(stride) * height)
        return {};
    Octree tree;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = img.bits.data() + std::size_t(stride) * y;
        for (int x = 0; x < width; ++x)
            tree.Add(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
    }
    if (tree.leaves() > kMaxColours)
        return {};
    std::vector<PaletteEntry> palette;
    tree.Emit(palette);
    if (addBlack && palette.size() < std::size_t(kMaxColours))
        palette.push_back({0, 0, 0, 0});
    return palette;
}

} // namespace corelink
