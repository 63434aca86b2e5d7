// The printed enquiry: the print movie receives the user's details and five variables per row,
// named stem, row number, "x".
#include <algorithm>
#include <string>

#include "enquiry/enquiry.h"
#include "enquiry/print_movie.h"

namespace pv::enquiry {

void CreateEnq(MoviePlayer& print, const EnquiryState& s, const Installation& installation,
               const UserDetails& user, Environment& environment) {
    setPrintHeader(print, s, installation, user, environment);
    for (int r = 1; r <= std::clamp(s.EnqCount, 0, kMaxEnqItems); ++r) {
        const auto& row = s.EnqItems[static_cast<std::size_t>(r)];
        const std::string n = std::to_string(r);
        print.SetVariable("Quantity" + n + "x", row[1]);
        print.SetVariable("size" + n + "x", row[2]);
        print.SetVariable("desc" + n + "x", row[3]);
        print.SetVariable("part" + n + "x", row[6]);
        print.SetVariable("fin" + n + "x", row[5]);
    }
}

}  // namespace pv::enquiry
