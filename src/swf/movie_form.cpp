/*
 * Works out which text fields a movie's main timeline shows at a given frame, and where they sit
 * on the stage. After reading the stage rectangle from the header, it walks the tags in order.
 * Edit-text definitions are collected by character id, and PlaceObject and RemoveObject tags build
 * a display list keyed by depth. The walk stops once the requested frame's ShowFrame has passed.
 * Each placed character that is an edit text then becomes a field whose box is mapped through its
 * placement matrix. Reader is the shared cursor for readRect, readMatrix and readEditText, which
 * mix bit fields with whole bytes.
 */
#include "swf/movie_form.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "swf/tags.h"

namespace pv::swf {

namespace {

// Tag codes that the form reacts to; every other tag on the timeline is passed over by the switch
// below.
constexpr int kShowFrame = 1;
constexpr int kPlaceObject = 4;
constexpr int kRemoveObject = 5;
constexpr int kPlaceObject2 = 26;
constexpr int kRemoveObject2 = 28;
constexpr int kDefineEditText = 37;
constexpr int kPlaceObject3 = 70;

// Reads bytes and bit fields; past the end every read gives 0 and ok() turns false.
class Reader {
  public:
    // data_ is held by reference, so the Bytes given here must outlive the Reader.
    explicit Reader(const Bytes& data, std::size_t at = 0) : data_(data), at_(at) {}

    bool ok() const { return ok_; }

    // Aligning first means a byte read after bit fields starts at the next whole byte, and any
    // unread bits of the current byte are dropped.
    unsigned u8() {
        align();
        if (at_ >= data_.size()) return fail();
        return data_[at_++];
    }
    unsigned u16() { return u8() | (u8() << 8); }
    void skip(std::size_t n) {
        align();
        // The remaining count is taken with std::min so it cannot underflow when at_ is already
        // past the end. For example, with size 10, at 8 and skip 5, only 2 remain, so the skip
        // fails and the cursor is parked at 10.
        if (n > data_.size() - std::min(at_, data_.size())) {
            fail();
            at_ = data_.size();
        } else {
            at_ += n;
        }
    }
    // Reads a NUL-terminated string and steps over the terminator. If no terminator comes before
    // the end, the bytes read so far are returned and the reader is marked failed.
    std::string string() {
        align();
        std::string out;
        while (at_ < data_.size() && data_[at_] != 0) out.push_back(static_cast<char>(data_[at_++]));
        if (at_ >= data_.size()) {
            fail();
        } else {
            ++at_;
        }
        return out;
    }
    // Bits are taken most significant first, and bit_ counts those left in byte_. For example,
    // bits(3) on the byte 0xB0 yields 101, which is 5.
    unsigned bits(int n) {
        unsigned value = 0;
        for (int i = 0; i < n; ++i) {
            if (bit_ == 0) {
                if (at_ >= data_.size()) return fail();
                byte_ = data_[at_++];
                bit_ = 8;
            }
            --bit_;
            value = (value << 1) | ((byte_ >> bit_) & 1u);
        }
        return value;
    }
    // Sign extension by flipping and subtracting the top bit. With n=4 and raw 1110 (14), sign is
    // 8, so (14^8)-8 = 6-8 = -2.
    long sbits(int n) {
        if (n == 0) return 0;
        const unsigned raw = bits(n);
        const unsigned sign = 1u << (n - 1);
        return static_cast<long>(raw ^ sign) - static_cast<long>(sign);
    }
    void align() { bit_ = 0; }

  private:
    unsigned fail() {
        ok_ = false;
        return 0;
    }

    const Bytes& data_;
    std::size_t at_;
    unsigned byte_ = 0;
    int bit_ = 0;
    bool ok_ = true;
};

// A 5-bit field size comes first, then xmin, xmax, ymin and ymax of that size. Each pair is
// ordered so that left<=right and top<=bottom even if the file stores them swapped.
TwipsRect readRect(Reader& r) {
    const int n = static_cast<int>(r.bits(5));
    const double xMin = static_cast<double>(r.sbits(n));
    const double xMax = static_cast<double>(r.sbits(n));
    const double yMin = static_cast<double>(r.sbits(n));
    const double yMax = static_cast<double>(r.sbits(n));
    r.align();
    return {std::min(xMin, xMax), std::min(yMin, yMax), std::max(xMin, xMax), std::max(yMin, yMax)};
}

// A 2x3 affine transform. The scale and skew terms are factors and x and y are offsets in twips.
// The default is the identity.
struct Matrix {
    double scaleX = 1, skew0 = 0, skew1 = 0, scaleY = 1, x = 0, y = 0;

    // The bounding box of rect once transformed.
    TwipsRect map(const TwipsRect& rect) const {
        // All four corners are transformed and their extremes kept, so a rotation or skew still
        // gives an axis-aligned box. The 1e300 start values are replaced by the first corner.
        const double xs[] = {rect.left, rect.right};
        const double ys[] = {rect.top, rect.bottom};
        TwipsRect out{1e300, 1e300, -1e300, -1e300};
        for (double px : xs) {
            for (double py : ys) {
                const double mx = scaleX * px + skew1 * py + x;
                const double my = skew0 * px + scaleY * py + y;
                out = {std::min(out.left, mx), std::min(out.top, my), std::max(out.right, mx),
                       std::max(out.bottom, my)};
            }
        }
        return out;
    }
};

// An optional scale pair, then an optional skew pair, each behind a 1-bit presence flag and a
// 5-bit size. Both are 16.16 fixed point, so a raw 131072 becomes 2.0. The translation is always
// present and is kept in twips.
Matrix readMatrix(Reader& r) {
    Matrix m;
    constexpr double kFixed = 65536.0;
    if (r.bits(1)) {
        const int n = static_cast<int>(r.bits(5));
        m.scaleX = static_cast<double>(r.sbits(n)) / kFixed;
        m.scaleY = static_cast<double>(r.sbits(n)) / kFixed;
    }
    if (r.bits(1)) {
        const int n = static_cast<int>(r.bits(5));
        m.skew0 = static_cast<double>(r.sbits(n)) / kFixed;
        m.skew1 = static_cast<double>(r.sbits(n)) / kFixed;
    }
    const int n = static_cast<int>(r.bits(5));
    m.x = static_cast<double>(r.sbits(n));
    m.y = static_cast<double>(r.sbits(n));
    r.align();
    return m;
}

// Movies before version 6 hold their texts in the author's code page, taken as Latin-1.
std::string text(const std::string& raw, int version) {
    // Version 6 and later text is returned untouched. For older text, each byte of 0x80 or above
    // becomes a two-byte UTF-8 sequence, so 0xE9 becomes 0xC3 0xA9.
    if (version >= 6) return raw;
    std::string out;
    for (const unsigned char c : raw) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// The two flag bytes decide which optional parts follow. Those parts must be read or skipped in
// exactly this order, because each one moves the cursor for the next. The variable name is always
// present, and the initial text only appears when its flag is set.
FormField readEditText(Reader& r, int version) {
    FormField f;
    f.box = readRect(r);
    const unsigned first = r.u8();
    const unsigned second = r.u8();
    const bool hasText = first & 0x80;
    f.wordWrap = first & 0x40;
    f.multiline = first & 0x20;
    f.password = first & 0x10;
    const bool hasColour = first & 0x04;
    const bool hasMaxLength = first & 0x02;
    const bool hasFont = first & 0x01;
    const bool hasFontClass = second & 0x80;
    const bool hasLayout = second & 0x20;
    f.html = second & 0x02;
    if (hasFont) r.skip(2);
    if (hasFontClass) r.string();
    // The font height is present when either a font id or a font class is given. Otherwise
    // fontHeight stays 0.
    if (hasFont || hasFontClass) f.fontHeight = r.u16();
    if (hasColour) r.skip(4);
    if (hasMaxLength) r.skip(2);
    if (hasLayout) {
        f.align = static_cast<int>(r.u8());
        // After the alignment byte come eight more layout bytes, which the form does not use.
        r.skip(8);
    }
    f.variable = text(r.string(), version);
    if (hasText) f.text = text(r.string(), version);
    return f;
}

// One display-list entry. A character of 0 means nothing is placed, and such entries are removed
// after a PlaceObject2/3.
struct Placed {
    unsigned character = 0;
    Matrix matrix;
};

}  // namespace

MovieForm readMovieForm(const Bytes& plainMovie, long frame) {
    MovieForm form;
    // A movie no longer than its header gives an empty form with version 0.
    if (plainMovie.size() <= kHeaderSize) return form;
    form.version = plainMovie[3];
    Reader header(plainMovie, kHeaderSize);
    form.stage = readRect(header);

    std::map<unsigned, FormField> editTexts;  // by character id
    std::map<unsigned, Placed> displayList;   // by depth
    // ShowFrame is counted only when met, and the count is compared after incrementing. With
    // frame=1, the first ShowFrame makes shown 1 and the walk continues; the second makes it 2 and
    // stops, so tags of frames 0 and 1 are applied.
    long shown = 0;
    for (const Tag& tag : readTags(plainMovie)) {
        if (tag.code == kShowFrame && ++shown > frame) break;
        Reader r(tag.body);
        switch (tag.code) {
            case kDefineEditText: {
                const unsigned id = r.u16();
                FormField field = readEditText(r, form.version);
                // Only definitions that read to the end are kept. A later definition with the same
                // id replaces the earlier one.
                if (r.ok()) editTexts[id] = field;
                break;
            }
            case kPlaceObject: {
                const unsigned id = r.u16();
                const unsigned depth = r.u16();
                const Matrix matrix = readMatrix(r);
                // This older placement always replaces whatever is at the depth, even when its
                // body ran short.
                displayList[depth] = {id, matrix};
                break;
            }
            case kPlaceObject2:
            case kPlaceObject3: {
                const unsigned flags = r.u8();
                // Only PlaceObject3 has a second flag byte, and its bits gate the class name.
                const unsigned more = tag.code == kPlaceObject3 ? r.u8() : 0u;
                const unsigned depth = r.u16();
                const bool hasClassName = (more & 0x08) || ((more & 0x10) && (flags & 0x02));
                if (tag.code == kPlaceObject3 && hasClassName) r.string();
                Placed& placed = displayList[depth];
                if (flags & 0x02) {
                    const bool moved = (flags & 0x01) != 0;
                    const unsigned id = r.u16();
                    // A move that names the same character keeps the old matrix. Any other id, or
                    // a placement without the move flag, starts fresh with the identity matrix.
                    if (!moved || placed.character != id) placed = Placed{id, Matrix{}};
                }
                // The matrix follows the character id in the body, so it must be read after it.
                if (flags & 0x04) placed.matrix = readMatrix(r);
                // Drops a move of an empty depth and any entry whose body ran short.
                if (!r.ok() || placed.character == 0) displayList.erase(depth);
                break;
            }
            case kRemoveObject:
                // RemoveObject carries a character id before the depth; the id is read only to
                // reach the depth.
                r.u16();
                displayList.erase(r.u16());
                break;
            case kRemoveObject2:
                displayList.erase(r.u16());
                break;
            default:
                break;
        }
    }
    // std::map visits depths in ascending order, which gives the fields their depth order.
    for (const auto& [depth, placed] : displayList) {
        const auto it = editTexts.find(placed.character);
        if (it == editTexts.end()) continue;
        FormField field = it->second;
        // The definition's box is in the field's own coordinates; the placement matrix brings it
        // onto the stage.
        field.box = placed.matrix.map(field.box);
        form.fields.push_back(field);
    }
    return form;
}

}  // namespace pv::swf
