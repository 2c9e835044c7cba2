#pragma once
// The "Error" message box that ends the program; tests replace the handler.
#include <functional>
#include <string>

namespace ErrorBox {
using Handler = std::function<void(const std::string& caption, const std::string& message)>;
void show(const std::string& caption, const std::string& message);
Handler setHandler(Handler handler);  // returns the previous one; null restores SDL's box
}  // namespace ErrorBox
