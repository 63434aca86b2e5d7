// A printed form's texts: the values the program set, found by the names movies use, and each
// text shaped as its field shows it.

#include "swf/filled_form.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace pv::swf {
namespace {

// One case: what labels a failure, field is the only field in its form, version is the movie's
// version, and printed is the text the field must hold after filling.
struct FieldCase {
    const char* what;
    FormField field;
    int version;
    std::string printed;
};

// Gives the field a text of its own, "own text", so a case where no value matches shows that text
// left in place rather than an empty one.
FormField bound(const char* variable) {
    FormField field;
    field.variable = variable;
    field.text = "own text";
    return field;
}

// Changes a copy and returns it, so a case can turn on flags inline; the lambdas capture nothing,
// so they convert to this function pointer.
FormField with(FormField field, void (*change)(FormField&)) {
    change(field);
    return field;
}

TEST(FilledForm, EachFieldShowsWhatItsMovieWould) {
    // Keys are matched through paths, levels and other letter cases, as the cases below show.
    const std::map<std::string, std::string> values = {
        {"PVNamex", "Alex Morgan"},
        {"viewsx", "Clear\r\nand quick\rtoo"},
        {"htmlx", "<p>Bolts &amp; nuts</p><p>M8<br>M10</p>"},
        {"secret", "pässe"},
    };
    const FieldCase cases[] = {
        {"a plain name", bound("PVNamex"), 7, "Alex Morgan"},
        {"a path to the main timeline", bound("_root.PVNamex"), 7, "Alex Morgan"},
        {"a level and a colon", bound("_level0:PVNamex"), 7, "Alex Morgan"},
        {"another case before version 7", bound("pvnamex"), 6, "Alex Morgan"},
        {"another case from version 7", bound("pvnamex"), 7, "own text"},
        {"no field variable", bound(""), 7, "own text"},
        {"line breaks on one line", bound("viewsx"), 7, "Clear and quick too"},
        {"line breaks in a multiline field", with(bound("viewsx"), [](FormField& f) { f.multiline = true; }),
         7, "Clear\nand quick\ntoo"},
        {"markup of an HTML field",
         with(bound("htmlx"),
              [](FormField& f) {
                  f.html = true;
                  f.multiline = true;
              }),
         7, "Bolts & nuts\nM8\nM10"},
        {"a password, a star a character", with(bound("secret"), [](FormField& f) { f.password = true; }), 7,
         "*****"},
    };
    // Each case gets a new form holding only its field, so fields[0] is the field being checked
    // and no case sees another's result.
    for (const FieldCase& c : cases) {
        MovieForm form;
        form.version = c.version;
        form.fields.push_back(c.field);
        fillForm(form, values);
        EXPECT_EQ(form.fields[0].text, c.printed) << c.what;
    }
}

}  // namespace
}  // namespace pv::swf
