/*
 * Judges whether a text can stand as a DBC name and returns the reason as a phrase that fits after
 * "is no DBC name: ", or an empty string when it can. NameFault runs its tests in a fixed order,
 * handing the characters to CharacterFault, and the first fault found ends the search.
 * CharacterFault also serves alone for a piece inside a longer name, where a leading digit or a
 * keyword does no harm.
 */
#include "codegen/dbc/names.hpp"

#include <algorithm>
#include <array>

namespace tavrel::codegen::dbc {

namespace {

// The section keywords of the format, and the placeholder node name.
constexpr std::array<std::string_view, 38> kKeywords{
    "VERSION",        "NS_",          "NS_DESC_",        "CM_",          "BA_DEF_",        "BA_",
    "VAL_",           "CAT_DEF_",     "CAT_",            "FILTER",       "BA_DEF_DEF_",    "EV_DATA_",
    "ENVVAR_DATA_",   "SGTYPE_",      "SGTYPE_VAL_",     "BA_DEF_SGTYPE_", "BA_SGTYPE_",   "SIG_TYPE_REF_",
    "VAL_TABLE_",     "SIG_GROUP_",   "SIG_VALTYPE_",    "SIGTYPE_VALTYPE_", "BO_TX_BU_",  "BA_DEF_REL_",
    "BA_REL_",        "BA_DEF_DEF_REL_", "BU_SG_REL_",   "BU_EV_REL_",   "BU_BO_REL_",     "SG_MUL_VAL_",
    "BS_",            "BU_",          "BO_",             "SG_",          "EV_",            "DUMMY_NODE_VECTOR0",
    "VECTOR__INDEPENDENT_SIG_MSG", "Vector__XXX",
};

// ASCII ranges instead of isalpha, so neither the locale nor a negative char matters.
bool Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string CharacterFault(std::string_view piece) {
  for (char c : piece) {
    if (Letter(c) || Digit(c)) continue;
    const auto u = static_cast<unsigned char>(c);
    std::string shown = "'.'";  // filled in, not concatenated: GCC 12 warns falsely (-Wrestrict) at -O2 and -O3
    shown[1] = c;
    if (u >= 0x80) shown = "a character that is not ASCII";
    if (u < 0x20 || u == 0x7F) shown = "a control character";
    return "it holds " + shown + "; DBC names hold only letters, digits and '_'";
  }
  return {};
}

std::string NameFault(std::string_view name) {
  if (name.empty()) return "it is empty";
  // Relies on the empty test above, since name[0] needs a character.
  if (Digit(name[0])) return "it starts with a digit";
  if (std::string fault = CharacterFault(name); !fault.empty()) return fault;
  if (std::find(kKeywords.begin(), kKeywords.end(), name) != kKeywords.end()) {
    return "it is a keyword of the DBC format";
  }
  return {};
}

}  // namespace tavrel::codegen::dbc
