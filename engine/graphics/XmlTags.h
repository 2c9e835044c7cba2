#pragma once
// A small, forgiving reader for the flat XML of atlas descriptions: it finds the elements
// with a given name and hands over their attributes, entities unescaped. Comments,
// processing instructions and CDATA are skipped; nesting is not interpreted.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class XmlAttributes {
 public:
  void clear() { items_.clear(); }
  void add(std::string name, std::string value) { items_.emplace_back(std::move(name), std::move(value)); }
  // Null when absent.
  const std::string* find(std::string_view name) const;
  size_t size() const { return items_.size(); }

 private:
  std::vector<std::pair<std::string, std::string>> items_;
};

namespace XmlTags {
// Calls `onTag` for every start or empty-element tag named `tagName`, in document order.
void forEach(std::string_view text, std::string_view tagName, const std::function<void(const XmlAttributes&)>& onTag);
// "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&#NN;" and "&#xNN;"; unknown entities stay as written.
std::string unescape(std::string_view raw);
}  // namespace XmlTags
