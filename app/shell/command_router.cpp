/*
 * Looks up command handlers in three maps in a fixed order: the active document's map (reached
 * through a callback), then the frame's, then the application's. State turns a handler's optional
 * callbacks into the CommandState that menus and buttons show. Execute checks the handler's
 * enabled rule before it runs the command.
 */
#include "app/shell/command_router.h"

#include <utility>

#include "document/undo_store.h"

namespace tl {

void CommandHandlerMap::Add(int id, CommandHandler handler) { handlers_[id] = std::move(handler); }

void CommandHandlerMap::Add(int id, std::function<void()> run, std::function<bool()> enabled) {
  // Only Run and Enabled are given; the check, text and refusal callbacks stay empty.
  Add(id, CommandHandler{std::move(run), std::move(enabled), {}, {}, {}, {}});
}

const CommandHandler* CommandHandlerMap::Find(int id) const {
  const auto it = handlers_.find(id);
  return it == handlers_.end() ? nullptr : &it->second;
}

void CommandRouter::SetActiveDocument(std::function<const CommandHandlerMap*()> activeDocument) {
  activeDocument_ = std::move(activeDocument);
}

const CommandHandler* CommandRouter::Find(int id) const {
  // The document callback is asked on every lookup, so the answer always follows the layout window
  // that is active now. An id missing from the document's map falls through to the frame, then to
  // the application.
  if (activeDocument_)
    if (const CommandHandlerMap* document = activeDocument_())
      if (const CommandHandler* handler = document->Find(id)) return handler;
  if (const CommandHandler* handler = frame_.Find(id)) return handler;
  return application_.Find(id);
}

CommandState CommandRouter::State(int id) const {
  CommandState state;
  const CommandHandler* handler = Find(id);
  // A handler without Run counts as unhandled, so the state stays all false and the item is
  // greyed.
  if (!handler || !handler->Run) return state;
  state.Handled = true;
  state.Enabled = !handler->Enabled || handler->Enabled();
  state.Checkable = bool(handler->Checked);
  state.Checked = state.Checkable && handler->Checked();
  state.TextId = handler->TextId ? handler->TextId() : 0;
  if (handler->Text) state.Text = handler->Text();
  return state;
}

bool CommandRouter::Execute(int id) const {
  const CommandHandler* handler = Find(id);
  if (!handler || !handler->Run) return false;
  // When the command is disabled, Refused, if set, gets a chance to react (a beep, say) and
  // nothing runs.
  if (handler->Enabled && !handler->Enabled()) {
    if (handler->Refused) handler->Refused();
    return false;
  }
  // The handler may replace the map it lives in (a document closing):
  // run a copy.
  const std::function<void()> run = handler->Run;
  // The steps the command records carry its name to the Edit menu.
  UndoSetRunningCommand(id);
  run();
  UndoSetRunningCommand(0);
  return true;
}

}  // namespace tl
