/*
 * Parses send-keys notation in one pass. A Parser gathers any leading modifier signs, then reads a
 * parenthesised group, a braced name, a tilde or a single character. Plain characters collect into
 * a pending text run. Each key combination first flushes that run, so text and keys stay in typed
 * order. Any malformed part makes parseSendKeys return an empty list.
 */
#include "qt/send_keys.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

namespace pv::qt {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::optional<std::string> keysymOfName(const std::string& name) {
    static const std::map<std::string, std::string> names = {
        {"TAB", "Tab"},
        {"ENTER", "Return"},
        {"ESC", "Escape"},
        {"ESCAPE", "Escape"},
        {"BACKSPACE", "BackSpace"},
        {"BS", "BackSpace"},
        {"BKSP", "BackSpace"},
        {"DELETE", "Delete"},
        {"DEL", "Delete"},
        {"INSERT", "Insert"},
        {"INS", "Insert"},
        {"HOME", "Home"},
        {"END", "End"},
        {"PGUP", "Prior"},
        {"PGDN", "Next"},
        {"UP", "Up"},
        {"DOWN", "Down"},
        {"LEFT", "Left"},
        {"RIGHT", "Right"},
        {"BREAK", "Break"},
        {"CAPSLOCK", "Caps_Lock"},
        {"NUMLOCK", "Num_Lock"},
        {"SCROLLLOCK", "Scroll_Lock"},
        {"HELP", "Help"},
        {"PRTSC", "Print"},
        {"ADD", "KP_Add"},
        {"SUBTRACT", "KP_Subtract"},
        {"MULTIPLY", "KP_Multiply"},
        {"DIVIDE", "KP_Divide"},
    };
    const std::string key = upper(name);
    auto it = names.find(key);
    if (it != names.end()) return it->second;
    // An F followed only by digits names a function key from F1 to F16. "F01" reads as 1 and gives
    // "F1", while "F0" and "F17" give no keysym.
    if (key.size() >= 2 && key[0] == 'F' && std::all_of(key.begin() + 1, key.end(), isDigit)) {
        const int number = std::stoi(key.substr(1));
        if (number >= 1 && number <= 16) return "F" + std::to_string(number);
    }
    return std::nullopt;
}

// The keysym of one typed character, for use with modifiers.
std::optional<std::string> keysymOfChar(char c) {
    // Letters and digits are their own keysyms. addChar lowers the character first, so "+A" is
    // sent as "shift+a".
    if (std::isalnum(static_cast<unsigned char>(c))) return std::string(1, c);
    static const std::map<char, std::string> punctuation = {
        {' ', "space"},       {'.', "period"},       {',', "comma"},      {'/', "slash"},
        {'-', "minus"},       {'=', "equal"},        {';', "semicolon"},  {'\'', "apostrophe"},
        {'[', "bracketleft"}, {']', "bracketright"}, {'\\', "backslash"}, {'`', "grave"},
        {'+', "plus"},        {'^', "asciicircum"},  {'%', "percent"},    {'~', "asciitilde"},
        {'(', "parenleft"},   {')', "parenright"},   {'{', "braceleft"},  {'}', "braceright"},
    };
    auto it = punctuation.find(c);
    if (it != punctuation.end()) return it->second;
    return std::nullopt;
}

class Parser {
  public:
    explicit Parser(const std::string& keys) : keys_(keys) {}

    std::optional<std::vector<KeyStep>> parse() {
        while (at_ < keys_.size()) {
            if (!step()) return std::nullopt;
        }
        // Text typed after the last key combination is still pending, and is emitted here.
        flushText();
        return steps_;
    }

  private:
    bool step() {
        std::string modifiers;
        while (at_ < keys_.size() && (keys_[at_] == '+' || keys_[at_] == '^' || keys_[at_] == '%')) {
            const char m = keys_[at_++];
            // Modifiers stack in typed order: "^+a" gives "ctrl+shift+a".
            modifiers += m == '+' ? "shift+" : m == '^' ? "ctrl+" : "alt+";
        }
        if (at_ >= keys_.size()) return false;  // a modifier with no key
        const char c = keys_[at_];
        // Modifiers apply to every character in the group: "+(ab)" gives "shift+a" then "shift+b".
        // Without modifiers, the characters simply join the pending text.
        if (c == '(') {
            const std::size_t close = keys_.find(')', at_ + 1);
            if (close == std::string::npos) return false;
            for (std::size_t i = at_ + 1; i < close; ++i) {
                if (!addChar(keys_[i], modifiers)) return false;
            }
            at_ = close + 1;
            return true;
        }
        if (c == '{') {
            // "{}}" and "{{}" name the braces themselves.
            std::size_t close = keys_.find('}', at_ + 2);
            if (close == std::string::npos) return false;
            const std::string inside = keys_.substr(at_ + 1, close - at_ - 1);
            at_ = close + 1;
            std::string name = inside;
            int repeat = 1;
            const std::size_t blank = inside.find(' ');
            // A count follows one blank, as in "{TAB 3}" for three Tabs. It must be one to three
            // digits, so at most 999. A blank in first place stays in the name, which then matches
            // nothing.
            if (blank != std::string::npos && blank > 0) {
                name = inside.substr(0, blank);
                const std::string count = inside.substr(blank + 1);
                if (count.empty() || count.size() > 3 || !std::all_of(count.begin(), count.end(), isDigit)) {
                    return false;
                }
                repeat = std::stoi(count);
            }
            for (int i = 0; i < repeat; ++i) {
                // One-character names go through addChar, so "{+}" types a plain "+" when no
                // modifier is held.
                if (name.size() == 1) {
                    if (!addChar(name[0], modifiers)) return false;
                } else {
                    const auto keysym = keysymOfName(name);
                    if (!keysym) return false;
                    addKeys(modifiers + *keysym);
                }
            }
            return true;
        }
        if (c == '~') {
            ++at_;
            addKeys(modifiers + "Return");
            return true;
        }
        // A closing bracket or brace outside its group means unbalanced input.
        if (c == ')' || c == '}') return false;
        ++at_;
        return addChar(c, modifiers);
    }

    bool addChar(char c, const std::string& modifiers) {
        if (modifiers.empty()) {
            text_ += c;
            return true;
        }
        // With modifiers held, a character with no keysym, such as "!", fails the whole parse.
        const auto keysym = keysymOfChar(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        if (!keysym) return false;
        addKeys(modifiers + *keysym);
        return true;
    }

    void addKeys(const std::string& keys) {
        flushText();
        steps_.push_back({KeyStep::Kind::Keys, keys});
    }

    void flushText() {
        if (text_.empty()) return;
        steps_.push_back({KeyStep::Kind::Text, text_});
        text_.clear();
    }

    // keys_ refers to the caller's string, so a Parser must not outlive it. parseSendKeys uses it
    // within a single expression.
    const std::string& keys_;
    std::size_t at_ = 0;
    std::string text_;
    std::vector<KeyStep> steps_;
};

}  // namespace

std::vector<KeyStep> parseSendKeys(const std::string& keys) {
    auto steps = Parser(keys).parse();
    return steps ? *steps : std::vector<KeyStep>{};
}

}  // namespace pv::qt
