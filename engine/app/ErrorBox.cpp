#include "engine/app/ErrorBox.h"

#include <SDL.h>

#include <cstdio>

static ErrorBox::Handler& handlerSlot() {
  static ErrorBox::Handler handler;
  return handler;
}

void ErrorBox::show(const std::string& caption, const std::string& message) {
  if (handlerSlot()) {
    handlerSlot()(caption, message);
    return;
  }
  // Without a display the box cannot open; standard error still carries the text.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), message.c_str(), nullptr) != 0)
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), message.c_str());
}

ErrorBox::Handler ErrorBox::setHandler(Handler handler) {
  Handler previous = handlerSlot();
  handlerSlot() = std::move(handler);
  return previous;
}
