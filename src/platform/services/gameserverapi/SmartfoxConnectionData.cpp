/*
 * Turns loosely typed JSON from the back end into host ids and ports, with 0 standing for whatever
 * cannot be read.
 */
#include "platform/services/gameserverapi/SmartfoxConnectionData.hpp"

#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

namespace rez {

namespace {

int wholeNumber(const nlohmann::json* value) {
    if (value == nullptr) return 0;
    if (value->is_number_integer()) {
        const auto number = value->get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return 0;
        return static_cast<int>(number);
    }
    if (value->is_number_float()) {
        const double number = value->get<double>();
        // Written as a negation so that NaN, which fails both comparisons, gives 0. The check
        // precedes the cast because casting a double outside the range of int is undefined; 12.9
        // becomes 12.
        if (!(number > std::numeric_limits<int>::min() && number < std::numeric_limits<int>::max())) return 0;
        return static_cast<int>(number);
    }
    if (!value->is_string()) return 0;
    // Leading blanks and a sign, then as many digits as there are: "12abc" is 12, "abc" is 0.
    const std::string& text = value->get_ref<const std::string&>();
    std::size_t start = text.find_first_not_of(" \t\n\r");
    if (start == std::string::npos) return 0;
    // `from_chars` accepts a minus but no plus, so a plus is skipped by hand: "+7" gives 7.
    if (text[start] == '+') ++start;
    int number = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), number);
    // Digits that overflow int are an error as well and give 0.
    return error == std::errc() ? number : 0;
}

}  // namespace

int SmartfoxConnectionData::parseHostId(const nlohmann::json* value) { return wholeNumber(value); }

SmartfoxPorts SmartfoxConnectionData::parsePorts(const nlohmann::json* value) {
    SmartfoxPorts ports;
    if (value == nullptr || !value->is_object()) return ports;
    const auto port = [value](const char* key) {
        const auto found = value->find(key);
        // Stricter than the host id: the text "80" gives 0 here, while `parseHostId` reads it as
        // 80.
        return found != value->end() && found->is_number_integer() ? wholeNumber(&*found) : 0;
    };
    ports.tcp = port("tcp");
    ports.http = port("http");
    ports.https = port("https");
    ports.udp = port("udp");
    return ports;
}

}  // namespace rez
