/*
 * Builds the texts handed to the mail program, the spreadsheet and the print movie. The enquiry
 * e-mail, the spreadsheet text and the cells read rows 1 to EnqCount of EnqItems, clamped to
 * kMaxEnqItems, and fields 1 to 6 of each row. The feedback e-mail reuses the same user-detail
 * block. mailtoAddress wraps a body into a mail address by percent-encoding it.
 */
#include "enquiry/message_text.h"

#include <algorithm>

namespace pv::enquiry {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// A negative count gives no rows, and a count above kMaxEnqItems gives exactly kMaxEnqItems rows.
int shownRows(const EnquiryState& state) {
    return std::clamp(state.EnqCount, 0, kMaxEnqItems);
}

}  // namespace

// Every label is written even when its value is empty. Ref joins UserRef and the version with a
// slash, so "AB12" and "2.1" give "Ref: AB12/2.1".
std::string userDetailLines(const UserDetails& s, const std::string& versionText) {
    std::string out;
    const auto line = [&out](std::string_view label, const std::string& value) {
        out.append(label).append(value).append(kCrLf);
    };
    line("Name: ", s.UserName);
    line("Position: ", s.UserPosition);
    line("Tel: ", s.UserTel);
    line("Fax: ", s.UserFax);
    line("E-mail: ", s.UserEmail);
    line("Company: ", s.UserCompany);
    line("Address: ", s.UserAddress1);
    line("Address: ", s.UserAddress2);
    line("Post/Zip Code: ", s.UserPostCode);
    line("Country: ", s.UserCountry);
    line("Ref: ", s.UserRef + "/" + versionText);
    return out;
}

std::string enquiryEmailText(const UserDetails& user, const Installation& installation,
                             const EnquiryState& state) {
    std::string out;
    out.append(kCrLf).append("Enquiry from:").append(kCrLf);
    out += userDetailLines(user, installation.VersionText);
    out.append(kCrLf);
    for (int r = 1; r <= shownRows(state); ++r) {
        // Index 0 of EnqItems and of each row is never read, because rows and fields count from 1.
        const auto& row = state.EnqItems[static_cast<std::size_t>(r)];
        for (std::size_t field = 1; field <= 6; ++field) {
            // The separator goes only between fields, so fields "4" and "M6" start the line as "4
            // - M6".
            if (field > 1) out += " - ";
            out += row[field];
        }
        out.append(kCrLf);
    }
    return out;
}

std::string spreadsheetText(const EnquiryState& state) {
    std::string out;
    for (int r = 1; r <= shownRows(state); ++r) {
        const auto& row = state.EnqItems[static_cast<std::size_t>(r)];
        for (std::size_t field = 1; field <= 6; ++field) {
            if (field > 1) out += '\t';
            out += row[field];
        }
        out.append(kCrLf);
    }
    return out;
}

std::vector<std::vector<std::string>> spreadsheetCells(const EnquiryState& state) {
    std::vector<std::vector<std::string>> cells;
    for (int r = 1; r <= shownRows(state); ++r) {
        const auto& row = state.EnqItems[static_cast<std::size_t>(r)];
        // begin()+1 up to begin()+7 copies fields 1 to 6, the same fields spreadsheetText joins
        // with tabs.
        cells.emplace_back(row.begin() + 1, row.begin() + 7);
    }
    return cells;
}

std::string feedbackEmailText(const UserDetails& user, const Installation& installation,
                              const FeedbackInput& input) {
    std::string out;
    out.append(kCrLf).append("Feedback from:").append(kCrLf);
    out += userDetailLines(user, installation.VersionText);
    out.append(kCrLf);
    out.append("Views").append(kCrLf).append(input.views).append(kCrLf).append(kCrLf);
    // The views section always appears, even when empty, but the products section is left out when
    // its box is empty.
    if (!input.products.empty()) {
        out.append("Suggested products").append(kCrLf).append(input.products).append(kCrLf).append(kCrLf);
    }
    // The copies order ends the text without a closing CR LF.
    if (input.copiesOrdered) {
        out += "Please send " + input.copies +
               " copy/copies of the printed version of this guide when it is ready.";
        out.append(kCrLf);
        out +=
            "NB: These cost 15 Euros per copy. Invoice will be sent to the address above unless advised "
            "otherwise.";
    }
    return out;
}

std::string printedCopiesText(const std::string& copies) {
    return "Please send " + copies + " copy/copies of the printed version of this guide when it is ready." +
           "\r" +
           "NB: these cost 15 Euros per copy. Invoice will be sent to the above address unless advised "
           "otherwise.";
}

// Each byte is encoded on its own, so a two-byte UTF-8 character becomes two %XX groups and a
// space becomes %20.
std::string percentEncode(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            // The high nibble comes first, then the low one, so byte 0x0D gives "%0D".
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string mailtoAddress(const std::string& recipient, std::string_view subject, const std::string& body) {
    // Only the body is encoded here; the recipient and the subject go in as given.
    std::string out = "mailto:" + recipient + "?subject=";
    out.append(subject).append("&body=");
    out += percentEncode(body);
    return out;
}

std::string withoutLineFeeds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Only '\n' is dropped, so CR LF becomes a lone CR.
        if (c != '\n') out += c;
    }
    return out;
}

}  // namespace pv::enquiry
