/*
 * Puts a text into a PNG file as a chunk of its own and finds it again, without decoding the
 * image. Both directions share the same number and checksum helpers, so what `withText` writes
 * passes the checks of `find`. Reading goes through `Chunks`, which steps from chunk to chunk and
 * hands on only those whose length, type and checksum hold. A file counts as whole only when that
 * walk reaches the end chunk.
 */
#include "PngText.h"

#include <array>
#include <cstdint>

namespace {

constexpr QByteArrayView signature("\x89PNG\r\n\x1a\n", 8);
constexpr qsizetype lengthBytes = 4, typeBytes = 4, crcBytes = 4;
constexpr qsizetype chunkOverhead = lengthBytes + typeBytes + crcBytes;
// The format's own limit on a chunk's length.
constexpr std::uint32_t longestChunk = 0x7fffffff;

// The CRC-32 of the PNG format (ISO 3309), over a chunk's type and data.
constexpr std::array<std::uint32_t, 256> crcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        // Entry n is what the byte n leaves after its eight bits are shifted out. For 128, seven
        // shifts give 1 and the eighth gives 0xedb88320.
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

std::uint32_t crc(QByteArrayView bytes)
{
    std::uint32_t c = 0xffffffffu;
    for (char byte : bytes)
        c = crcTable[(c ^ static_cast<unsigned char>(byte)) & 0xffu] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

std::uint32_t readNumber(QByteArrayView bytes)
{
    // The highest byte comes first: 00 00 01 02 reads as 258. Without the cast, a byte from 0x80
    // up would be negative where char is signed, and would overwrite the higher bits.
    std::uint32_t n = 0;
    for (qsizetype i = 0; i < 4; ++i)
        n = (n << 8) | static_cast<unsigned char>(bytes[i]);
    return n;
}

void appendNumber(QByteArray &out, std::uint32_t n)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(static_cast<char>((n >> shift) & 0xffu));
}

bool isChunkType(QByteArrayView type)
{
    for (char c : type)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

// Both are views into the file's bytes and hold only as long as those do.
struct Chunk
{
    QByteArrayView type;
    QByteArrayView data;
};

// Walks the chunks after the signature, each checked before it is handed on.
class Chunks
{
public:
    explicit Chunks(QByteArrayView png) : png_(png), at_(signature.size()) {}

    // The next chunk, or false with the file found damaged or at its end.
    bool next(Chunk &chunk)
    {
        const qsizetype left = png_.size() - at_;
        if (left < chunkOverhead)
            return fail();
        const std::uint32_t length = readNumber(png_.sliced(at_, lengthBytes));
        // The subtraction cannot go below zero after the check above. With 20 bytes left, a chunk
        // may hold at most 8 of data, as 12 go to its length, type and checksum.
        if (length > longestChunk || static_cast<qsizetype>(length) > left - chunkOverhead)
            return fail();
        const auto dataLength = static_cast<qsizetype>(length);
        const QByteArrayView typeAndData = png_.sliced(at_ + lengthBytes, typeBytes + dataLength);
        const std::uint32_t expected =
            readNumber(png_.sliced(at_ + lengthBytes + typeBytes + dataLength, crcBytes));
        if (!isChunkType(typeAndData.first(typeBytes)) || crc(typeAndData) != expected)
            return fail();
        chunk = {typeAndData.first(typeBytes), typeAndData.sliced(typeBytes)};
        at_ += chunkOverhead + dataLength;
        return true;
    }
    bool damaged() const { return damaged_; }

private:
    bool fail()
    {
        damaged_ = true;
        return false;
    }

    QByteArrayView png_;
    qsizetype at_;
    bool damaged_ = false;
};

} // namespace

namespace PngText {

QByteArray withText(const QByteArray &png, QByteArrayView keyword, QByteArrayView text)
{
    Q_ASSERT(png.startsWith(signature));
    // The header chunk is first, 13 bytes of data long.
    constexpr qsizetype afterHeader = 8 + chunkOverhead + 13;
    QByteArray typeAndData("tEXt");
    typeAndData.append(keyword.data(), keyword.size());
    typeAndData.append('\0');
    typeAndData.append(text.data(), text.size());

    // The text goes in straight after the first 33 bytes: 8 of signature and 25 of header chunk.
    QByteArray out = png.first(afterHeader);
    // The length counts the data without the type, while the checksum covers both. A keyword of 16
    // bytes, the zero byte and 100 bytes of text give 117.
    appendNumber(out, static_cast<std::uint32_t>(typeAndData.size() - typeBytes));
    out.append(typeAndData);
    appendNumber(out, crc(typeAndData));
    out.append(png.sliced(afterHeader));
    return out;
}

Found find(QByteArrayView png, QByteArrayView keyword, qsizetype maxTextBytes)
{
    if (!png.startsWith(signature))
        return {{}, Problem::notPng};
    Chunks chunks(png);
    Chunk chunk;
    Found found{{}, Problem::missing};
    bool first = true;
    while (chunks.next(chunk)) {
        if (first && chunk.type != QByteArrayView("IHDR"))
            return {{}, Problem::damaged};
        first = false;
        if (chunk.type == QByteArrayView("IEND"))
            return found;
        // The size test makes sure that there is a byte after the keyword to look at. That byte
        // must be zero, so a longer keyword that merely begins the same is not taken.
        const bool ours = chunk.type == QByteArrayView("tEXt")
            && chunk.data.size() > keyword.size() && chunk.data.startsWith(keyword)
            && chunk.data[keyword.size()] == '\0';
        // The first matching chunk decides, even if it is too large. The walk still goes on, so
        // that damage further along is found.
        if (!ours || found.problem != Problem::missing)
            continue;
        const QByteArrayView text = chunk.data.sliced(keyword.size() + 1);
        if (text.size() > maxTextBytes)
            found.problem = Problem::tooLarge;
        else
            found = {text.toByteArray(), Problem::none};
    }
    // The walk stopped before an end chunk, so even a text already found is given up.
    return {{}, Problem::damaged};
}

} // namespace PngText
