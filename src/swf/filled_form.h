#pragma once

// A movie's form with the texts the program set, as they are printed: laid over the movie's
// picture, so that the printed values are text and not only pixels.

#include <map>
#include <string>

#include "swf/movie_form.h"

namespace pv::swf {

// Each field's text from values (the movie variables the program set, by name), as printed:
// markup dropped from HTML fields, line breaks only where the field has lines, masks for passwords.
void fillForm(MovieForm& form, const std::map<std::string, std::string>& values);

}  // namespace pv::swf
