/*
 * Turns command ids from the resource tables into Qt actions, menus, a tool bar and
 * application-wide shortcuts, and keeps their enabled, checked and text state in step with the
 * CommandRouter. Action keeps one QAction per id, so a menu item and a tool bar button for the
 * same command share one object and one state. Build walks a flat menu resource in which Popup and
 * End items open and close nested menus. Popups and context menus refresh their own actions just
 * before they open, while Update refreshes every cached action at once. Every trigger goes through
 * Trigger, which asks the router to run the command and emits Executed only when it ran.
 */
#include "app/shell/command_actions.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <set>
#include <span>

#include "app/shell/tool_bar_icons.h"
#include "resources/command_table.h"
#include "resources/string_table.h"

namespace tl {
namespace {

QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Marks an action that keeps the text its menu gave it.
constexpr const char* kOwnTextProperty = "tlOwnText";

// Recent-file ids form one contiguous range; their text comes from recentFiles_ rather than from
// the command table.
bool IsRecentFile(int id) { return id >= kCmdRecentFirst && id <= kCmdRecentLast; }

}  // namespace

CommandActions::CommandActions(CommandRouter& router, QWidget* window) : QObject(window), router_(router), window_(window) {}

// Returns the cached action for `id` and creates it on the first request, so every later call with
// the same id gets the same object.
QAction* CommandActions::Action(int id) {
  if (auto it = actions_.find(id); it != actions_.end()) return it->second;
  QAction* action = new QAction(MenuText(id), window_);
  action->setData(id);
  // NoRole stops Qt from moving an item into the platform's application menu because of its text.
  action->setMenuRole(QAction::NoRole);
  const std::string_view tip = CommandToolTip(id);
  if (!tip.empty()) action->setToolTip(ToQString(tip));
  const std::string_view prompt = CommandPrompt(id);
  if (!prompt.empty()) action->setStatusTip(ToQString(prompt));
  connect(action, &QAction::triggered, this, [this, id] { Trigger(id); });
  actions_[id] = action;
  // The new action gets its state at once, so it never shows as enabled before its first refresh.
  UpdateAction(id, action);
  return action;
}

// For a recent-file id the index is id - kCmdRecentFirst. For example, the third slot with the
// path /a/b.tl gives "&3 /a/b.tl", where "&3" makes 3 its mnemonic. A slot past the end of the
// list gets a plain placeholder text.
QString CommandActions::MenuText(int id) const {
  if (IsRecentFile(id)) {
    const size_t index = size_t(id - kCmdRecentFirst);
    if (index >= recentFiles_.size()) return QStringLiteral("Recent File");
    return QStringLiteral("&%1 %2").arg(index + 1).arg(QString::fromStdString(recentFiles_[index]));
  }
  return ToQString(CommandText(id));
}

// The resource is flat. A stack holds the menus that are open: a Popup pushes its new menu so the
// items after it go into that menu, and End pops it. The root menu is never popped, so a surplus
// End does no harm.
void CommandActions::Build(QMenu* menu, int menuId) {
  const std::span<const MenuItem> items = MenuResource(menuId);
  std::vector<QMenu*> stack = {menu};
  for (const MenuItem& item : items) {
    QMenu* current = stack.back();
    switch (item.Kind) {
      case MenuItemKind::Command: {
        QAction* action = Action(item.Id);
        if (item.Text.empty()) {
          current->addAction(action);
        } else {
          // The same command under another text in this menu.
          QAction* alias = current->addAction(ToQString(item.Text));
          alias->setData(item.Id);
          // The alias is not kept in actions_, so Update never reaches it. Its popup's aboutToShow
          // refreshes its enabled and check state, and this property makes UpdateAction leave its
          // text alone.
          alias->setProperty(kOwnTextProperty, true);
          connect(alias, &QAction::triggered, this, [this, id = item.Id] { Trigger(id); });
        }
        break;
      }
      case MenuItemKind::Separator: current->addSeparator(); break;
      case MenuItemKind::Popup: {
        QMenu* popup = current->addMenu(ToQString(item.Text));
        // Only the popup's direct actions are refreshed here; a nested popup refreshes its own
        // actions when it opens.
        connect(popup, &QMenu::aboutToShow, this, [this, popup] {
          for (QAction* a : popup->actions())
            if (a->data().isValid()) UpdateAction(a->data().toInt(), a);
        });
        stack.push_back(popup);
        break;
      }
      case MenuItemKind::End:
        if (stack.size() > 1) stack.pop_back();
        break;
      case MenuItemKind::RecentFiles:
        // All kRecentFileCount slots are added at once; SetRecentFiles then hides the slots past
        // the end of the list.
        for (int i = 0; i < kRecentFileCount; ++i) current->addAction(Action(kCmdRecentFirst + i));
        break;
    }
  }
}

// Builds the menus into a temporary menu and then moves its popups onto the bar. Reparenting the
// popups keeps them alive after `holder` is destroyed at the end of the function.
void CommandActions::BuildMenuBar(QMenuBar* bar) {
  QMenu holder;
  Build(&holder, kMenuMain);
  // The top-level popups of the resource become the bar's menus.
  for (QAction* a : holder.actions()) {
    if (QMenu* menu = a->menu()) {
      // Passing the popup's own window flags keeps it a popup window instead of turning it into a
      // plain child widget.
      menu->setParent(bar, menu->windowFlags());
      bar->addMenu(menu);
    }
  }
}

// The menu is owned by `parent` and lives until someone deletes it; ShowContextMenu has it deleted
// on close.
QMenu* CommandActions::BuildContextMenu(int menuId, QWidget* parent) {
  QMenu* menu = new QMenu(parent);
  Build(menu, menuId);
  connect(menu, &QMenu::aboutToShow, this, [this, menu] {
    for (QAction* a : menu->actions())
      if (a->data().isValid()) UpdateAction(a->data().toInt(), a);
  });
  return menu;
}

void CommandActions::BuildToolBar(QToolBar* bar) {
  for (int id : ToolBarButtons()) {
    // In the tool bar list an id of 0 marks a separator.
    if (id == 0) {
      bar->addSeparator();
      continue;
    }
    QAction* action = Action(id);
    // An action that already has an icon keeps it.
    if (action->icon().isNull()) action->setIcon(ToolBarIcon(id));
    bar->addAction(action);
  }
}

// Each accelerator is a hidden action on `window` with an application-wide shortcut, so its keys
// work whichever widget has the focus. Empty key sequences are skipped, and so are keys that are
// already bound, so the first table entry for a key wins.
void CommandActions::InstallAccelerators(QWidget* window) {
  std::set<QKeySequence> bound;
  for (const AcceleratorEntry& entry : Accelerators()) {
    const QKeySequence keys(ToQString(entry.Keys), QKeySequence::PortableText);
    if (keys.isEmpty() || !bound.insert(keys).second) continue;
    QAction* accelerator = new QAction(window);
    accelerator->setShortcut(keys);
    accelerator->setShortcutContext(Qt::ApplicationShortcut);
    accelerator->setData(entry.Id);
    connect(accelerator, &QAction::triggered, this, [this, id = entry.Id] { Trigger(id); });
    window->addAction(accelerator);
    accelerators_.push_back(accelerator);
  }
}

void CommandActions::SetRecentFiles(const std::vector<std::string>& paths) {
  // The paths are stored first because MenuText reads them when each slot's text is refreshed
  // below.
  recentFiles_ = paths;
  for (int i = 0; i < kRecentFileCount; ++i) {
    QAction* action = Action(kCmdRecentFirst + i);
    action->setText(MenuText(kCmdRecentFirst + i));
    // The list shows only the entries it has; the first stays as the
    // menu's disabled placeholder while the list is empty.
    action->setVisible(size_t(i) < paths.size() || i == 0);
    if (i == 0 && !paths.empty())
      action->setToolTip(QFileInfo(QString::fromStdString(paths[0])).fileName());
  }
  // Refreshes the first slot's enabled state, which decides whether the placeholder shows as
  // greyed.
  UpdateAction(kCmdRecentFirst, Action(kCmdRecentFirst));
}

void CommandActions::UpdateAction(int id, QAction* action) {
  // An unhandled command comes back with Enabled false, so its item is greyed.
  const CommandState state = router_.State(id);
  action->setEnabled(state.Enabled);
  action->setCheckable(state.Checkable);
  if (state.Checkable) action->setChecked(state.Checked);
  // Recent-file slots and aliases keep their text; only their enabled and check state follow the
  // router.
  if (IsRecentFile(id) || action->property(kOwnTextProperty).toBool()) return;
  if (!state.Text.empty()) {
    // The state's own text, with the shortcut the table's text shows.
    const QString table = MenuText(id);
    // For example, the table text "&Undo\tCtrl+Z" and the state text "Undo Move" give "Undo
    // Move\tCtrl+Z".
    const qsizetype tab = table.indexOf(QLatin1Char('\t'));
    action->setText(ToQString(state.Text) + (tab < 0 ? QString() : table.mid(tab)));
    return;
  }
  // With no state text, a TextId names a string-table entry; 0 means the command table's own text.
  action->setText(state.TextId ? ToQString(StringText(state.TextId)) : MenuText(id));
}

void CommandActions::Update() {
  for (auto& [id, action] : actions_) UpdateAction(id, action);
}

// Returns whether the router ran the command. A disabled or unhandled command emits nothing.
bool CommandActions::Trigger(int id) {
  const bool ran = router_.Execute(id);
  if (ran) emit Executed(id);
  return ran;
}

}  // namespace tl
