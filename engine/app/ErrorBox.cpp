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
  // Standard error carries the text too: without a display the box may not open, and
  // the platform does not always say so.
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), message.c_str());
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), message.c_str(), nullptr);
}

ErrorBox::Handler ErrorBox::setHandler(Handler handler) {
  Handler previous = handlerSlot();
  handlerSlot() = std::move(handler);
  return previous;
}
