// Pictures and texture files (".ktb") for the material tests: a bitmap of one colour, and a
// texture file with product texts and a paste-method record behind its picture.
#pragma once

#include "BmpPicture.h"

#include <texhandle/ktb_format.h>
#include <tlos/acp.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace tessaline::testfiles {

struct KtbContent {
    std::string maker, series, productName, modelNumber, remarks, priceUnit;
    int32_t price = 0;
    // The paste-method record: size mode (1 real sizes in millimetres) and the two extents.
    int32_t sizeMode = 0;
    double horizontal = 0, vertical = 0;
    // The texture's own name, last so that the tables listing the others keep their order.
    std::string name = {};
    // The paste settings the file carries: which of target (1), method (2) and direction (4) it
    // fixes, and its values of the three.
    int32_t takeOver = 0, targetLevel = 0, pasteMethod = 0, direction = 0;
};

inline KtbContent SizeRecord(int32_t mode, double horizontal, double vertical) {
    KtbContent c;
    c.sizeMode = mode;
    c.horizontal = horizontal;
    c.vertical = vertical;
    return c;
}

inline KtbContent PasteRecord(int32_t takeOver, int32_t target, int32_t method, int32_t direction) {
    KtbContent c;
    c.takeOver = takeOver;
    c.targetLevel = target;
    c.pasteMethod = method;
    c.direction = direction;
    return c;
}

inline void WriteKtb(const QString& path, const KtbContent& c, int w = 64, int h = 32) {
    ktb::VocabularyValues v;
    v.textsCp932[ktb::kTextMaker] = acp::Encode(c.maker);
    v.textsCp932[ktb::kTextSeries] = acp::Encode(c.series);
    v.textsCp932[ktb::kTextName] = acp::Encode(c.name);
    v.textsCp932[ktb::kTextProductName] = acp::Encode(c.productName);
    v.textsCp932[ktb::kTextModelNumber] = acp::Encode(c.modelNumber);
    v.textsCp932[ktb::kTextRemarks] = acp::Encode(c.remarks);
    v.textsCp932[ktb::kTextPriceUnit] = acp::Encode(c.priceUnit);
    v.price = c.price;
    ktb::KtbMappingInfo m{};
    m.sizeMode = c.sizeMode;
    m.horizontal = c.horizontal;
    m.vertical = c.vertical;
    m.takeOver = c.takeOver;
    m.targetLevel = c.targetLevel;
    m.pasteMethod = c.pasteMethod;
    m.direction = c.direction;
    std::memcpy(v.mapping.data(), &m, sizeof m);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(BmpBytes(w, h, Qt::darkYellow));
    const std::string block = ktb::BuildVocabularyBlock(v, 1);
    f.write(block.data(), qint64(block.size()));
}

} // namespace tessaline::testfiles
