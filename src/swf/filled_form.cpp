#include "swf/filled_form.h"

#include <algorithm>

namespace pv::swf {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return s;
}

// A variable named with a path to the main timeline is the plain name there.
std::string plainName(std::string name) {
    if (const auto colon = name.rfind(':'); colon != std::string::npos) name = name.substr(colon + 1);
    for (const char* prefix : {"_root.", "_level0.", "/"}) {
        const std::string p = prefix;
        if (lower(name.substr(0, p.size())) == p) name = name.substr(p.size());
    }
    return name;
}

const std::string* lookUp(const std::string& variable, int version,
                          const std::map<std::string, std::string>& values) {
    const std::string name = plainName(variable);
    if (const auto it = values.find(name); it != values.end()) return &it->second;
    // Names in movies before version 7 ignore case.
    if (version < 7) {
        for (const auto& [key, value] : values) {
            if (lower(key) == lower(name)) return &value;
        }
    }
    return nullptr;
}

// The text of an HTML field without its markup: paragraphs and breaks become line breaks.
std::string withoutMarkup(const std::string& html) {
    std::string out;
    for (std::size_t i = 0; i < html.size();) {
        if (html[i] == '<') {
            const std::size_t end = html.find('>', i);
            if (end == std::string::npos) break;
            const std::string tag = lower(html.substr(i + 1, end - i - 1));
            if (tag.starts_with("br") || (tag == "/p" && end + 1 < html.size())) out += '\n';
            i = end + 1;
            continue;
        }
        if (html[i] == '&') {
            static const std::pair<const char*, char> entities[] = {{"&amp;", '&'},   {"&lt;", '<'},
                                                                    {"&gt;", '>'},    {"&quot;", '"'},
                                                                    {"&apos;", '\''}, {"&nbsp;", ' '}};
            bool replaced = false;
            for (const auto& [entity, c] : entities) {
                const std::string e = entity;
                if (html.compare(i, e.size(), e) == 0) {
                    out += c;
                    i += e.size();
                    replaced = true;
                    break;
                }
            }
            if (replaced) continue;
        }
        out += html[i++];
    }
    return out;
}

std::string printedText(const FormField& field, std::string text) {
    if (field.html) text = withoutMarkup(text);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            c = '\n';
        }
        if (c == '\n' && !field.multiline) c = ' ';
        out += c;
    }
    if (field.password) {
        std::size_t characters = 0;
        for (const unsigned char c : out) characters += (c & 0xC0) != 0x80;
        out.assign(characters, '*');
    }
    return out;
}

}  // namespace

void fillForm(MovieForm& form, const std::map<std::string, std::string>& values) {
    for (FormField& field : form.fields) {
        const std::string* value =
            field.variable.empty() ? nullptr : lookUp(field.variable, form.version, values);
        field.text = printedText(field, value ? *value : field.text);
    }
}

}  // namespace pv::swf
