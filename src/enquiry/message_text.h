#pragma once

// The texts the enquiry hands to other programs: the e-mail bodies, the spreadsheet rows and the
// mail address that carries them. CR LF line breaks throughout.

#include <string>
#include <string_view>
#include <vector>

#include "startup/app_state.h"

namespace pv::enquiry {

inline constexpr std::string_view kEnquirySubject = "Enquiry from Partvane";
inline constexpr std::string_view kFeedbackSubject = "Feedback on Partvane";

// The user-detail lines shared by the enquiry and the feedback, "Name: " to "Ref: .../version".
std::string userDetailLines(const UserDetails& user, const std::string& versionText);

// The enquiry e-mail: the header, then "Qty - Size - Desc - Matl - Finish - Ref" per row.
std::string enquiryEmailText(const UserDetails& user, const Installation& installation,
                             const EnquiryState& enquiry);

// The spreadsheet paste: one tab-separated line of the six fields per row, no header.
std::string spreadsheetText(const EnquiryState& enquiry);
// The same rows as cells, six per row, for a clipboard that also offers a table.
std::vector<std::vector<std::string>> spreadsheetCells(const EnquiryState& enquiry);

struct FeedbackInput {
    std::string views;
    std::string products;
    std::string copies;  // the copies box as typed
    bool copiesOrdered = false;
};
std::string feedbackEmailText(const UserDetails& user, const Installation& installation,
                              const FeedbackInput& input);
// The copies order as the printed feedback form shows it (a lone CR between the sentences).
std::string printedCopiesText(const std::string& copies);

// Every byte but the unreserved characters as "%XX" (upper-case hex), so CR LF is "%0D%0A".
std::string percentEncode(std::string_view utf8);
// "mailto:" address carrying recipient, subject and body; the subject's blanks are left for the
// desktop layer to encode.
std::string mailtoAddress(const std::string& recipient, std::string_view subject, const std::string& body);

// The text without its line feeds; carriage returns and every other character are kept.
std::string withoutLineFeeds(std::string_view text);

}  // namespace pv::enquiry
