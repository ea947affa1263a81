#include "hosts/linux_settings/settings_window.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "hosts/linux/autostart.h"
#include "hosts/linux/desktop_advice.h"
#include "hosts/linux_settings/launcher_processes.h"
#include "hosts/linux_settings/preview_area.h"
#include "hosts/linux_settings/saver_settings.h"

namespace noctiva {
namespace {

// How often an open window looks again for a launcher started or ended
// elsewhere (the command line, a logout).
constexpr guint kRecheckSeconds = 2;
constexpr int kPreviewWidth = 480;
// A choice is applied once the user has stayed on it this long: going through
// a list with the arrow keys selects every item on the way, and each would
// otherwise restart the launcher.
constexpr guint kChoiceSettlesMs = 700;

struct Window {
  SaverPrograms programs;
  GtkWidget* window = nullptr;
  AdwToastOverlay* toasts = nullptr;
  GtkWidget* idleSwitch = nullptr;
  AdwComboRow* timeRow = nullptr;
  GtkWidget* lockSwitch = nullptr;
  AdwComboRow* graceRow = nullptr;
  AdwPreferencesGroup* advice = nullptr;
  std::vector<GtkWidget*> adviceRows;
  std::vector<TimeChoice> times;
  std::vector<TimeChoice> graces;
  SaverSettings shown;
  SaverSettings advised;  // the settings the advice shown was given for
  bool updating = false;  // the controls are being set from the truth
  guint recheck = 0;
  guint pendingChoice = 0;  // a choice not applied yet
  GFileMonitor* entryMonitor = nullptr;

  ~Window() {
    if (recheck != 0) g_source_remove(recheck);
    if (pendingChoice != 0) g_source_remove(pendingChoice);
    if (entryMonitor != nullptr) g_object_unref(entryMonitor);
  }
};

void Refresh(Window& w);

// Shows `choices` in a combo row with the one for `seconds` selected; the
// row's list is made again only when the choices differ from those it shows.
void ShowChoices(AdwComboRow* row, std::vector<TimeChoice>& shown, std::vector<TimeChoice> choices,
                 int seconds) {
  const auto same = [](const TimeChoice& a, const TimeChoice& b) { return a.seconds == b.seconds; };
  if (!std::equal(choices.begin(), choices.end(), shown.begin(), shown.end(), same)) {
    shown = std::move(choices);
    GtkStringList* labels = gtk_string_list_new(nullptr);
    for (const TimeChoice& choice : shown) gtk_string_list_append(labels, choice.label.c_str());
    adw_combo_row_set_model(row, G_LIST_MODEL(labels));
    g_object_unref(labels);
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i].seconds == seconds) adw_combo_row_set_selected(row, static_cast<guint>(i));
  }
}

// A button with an Alt key, named by its label alone (without the mark) for
// screen readers.
GtkWidget* MnemonicButton(const char* label) {
  GtkWidget* button = gtk_button_new();
  GtkWidget* text = gtk_label_new_with_mnemonic(label);
  gtk_label_set_mnemonic_widget(GTK_LABEL(text), button);
  gtk_button_set_child(GTK_BUTTON(button), text);
  return button;
}

// A failure shown in the window, and on the terminal of whoever started it.
void Toast(Window& w, const std::string& text) {
  std::fprintf(stderr, "noctiva2-settings: %s\n", text.c_str());
  adw_toast_overlay_add_toast(w.toasts, adw_toast_new(text.c_str()));
}

// Starts one of the saver's programs, as the user would from a menu.
void Start(Window& w, const std::filesystem::path& program, const char* argument) {
  const std::string why = StartDetached(program, {argument});
  if (!why.empty()) Toast(w, why);
}

// The command that opens the desktop's power settings, its program found on
// PATH; empty where the desktop has none installed.
std::vector<std::string> PowerSettingsCommand(const std::string& desktop) {
  std::vector<std::string> command;
  if (desktop == "GNOME") command = {"gnome-control-center", "power"};
  if (desktop == "KDE Plasma") command = {"systemsettings", "kcm_powerdevilprofilesconfig"};
  if (command.empty()) return {};
  gchar* path = g_find_program_in_path(command[0].c_str());
  if (path == nullptr) return {};
  command[0] = path;
  g_free(path);
  return command;
}

std::string AdviceTitle(const Advice& advice, const IdleOptions& options) {
  if (advice.kind == Advice::Kind::noLocker) return "Nothing in this session locks the screen";
  return advice.desktop + (advice.desktop == "GNOME" ? " blanks" : " turns off") +
         " the screen after " + TimeLabel(static_cast<int>(advice.seconds)) +
         ", before the show starts at " + TimeLabel(options.afterSeconds);
}

std::string AdviceDetail(const Advice& advice, const IdleOptions& options) {
  if (advice.kind == Advice::Kind::noLocker) {
    return "Your session stays open when you come back. Use a desktop or a screen locker that "
           "locks when asked, such as GNOME, KDE Plasma, light-locker or xss-lock.";
  }
  return "Set the screen to turn off later than " + TimeLabel(options.afterSeconds) +
         " in the power settings, or the show will not be seen.";
}

// The desktop's advice for these settings, as rows above the controls.
void ShowAdvice(Window& w) {
  w.advised = w.shown;
  for (GtkWidget* row : w.adviceRows) adw_preferences_group_remove(w.advice, row);
  w.adviceRows.clear();
  if (w.shown.startWhenIdle) {
    for (const Advice& advice : DesktopAdvice(w.shown.options)) {
      GtkWidget* row = adw_action_row_new();
      adw_preferences_row_set_title(ADW_PREFERENCES_ROW(row),
                                    AdviceTitle(advice, w.shown.options).c_str());
      adw_action_row_set_subtitle(ADW_ACTION_ROW(row),
                                  AdviceDetail(advice, w.shown.options).c_str());
      GtkWidget* icon = gtk_image_new_from_icon_name("dialog-warning-symbolic");
      gtk_accessible_update_property(GTK_ACCESSIBLE(icon), GTK_ACCESSIBLE_PROPERTY_LABEL, "Warning",
                                     -1);
      adw_action_row_add_prefix(ADW_ACTION_ROW(row), icon);
      const std::vector<std::string> power = PowerSettingsCommand(advice.desktop);
      if (advice.kind == Advice::Kind::blanksFirst && !power.empty()) {
        GtkWidget* button = MnemonicButton("_Power Settings");
        gtk_widget_set_valign(button, GTK_ALIGN_CENTER);
        g_object_set_data_full(G_OBJECT(button), "desktop", g_strdup(advice.desktop.c_str()),
                               g_free);
        g_signal_connect(
            button, "clicked", G_CALLBACK(+[](GtkButton* b, gpointer data) {
              const char* desktop =
                  static_cast<const char*>(g_object_get_data(G_OBJECT(b), "desktop"));
              const std::vector<std::string> command = PowerSettingsCommand(desktop);
              const std::string why =
                  command.empty() ? "No power settings to open"
                                  : StartDetached(command[0], {command.begin() + 1, command.end()});
              if (!why.empty()) Toast(*static_cast<Window*>(data), why);
            }),
            &w);
        adw_action_row_add_suffix(ADW_ACTION_ROW(row), button);
      }
      adw_preferences_group_add(w.advice, row);
      w.adviceRows.push_back(row);
    }
  }
  gtk_widget_set_visible(GTK_WIDGET(w.advice), !w.adviceRows.empty());
}

// Sets a switch to what is true, if it shows otherwise. Setting a switch, even
// to where it stands, stops its animation, and a click takes effect only when
// the animation ends: setting it while it moves would undo the user's click.
void ShowSwitch(GtkWidget* toggle, bool on) {
  if (gtk_switch_get_active(GTK_SWITCH(toggle)) != on)
    gtk_switch_set_active(GTK_SWITCH(toggle), on);
}

// Sets every control from `settings`, without taking that for the user's change.
void Show(Window& w, const SaverSettings& settings) {
  const bool adviceChanges = settings.startWhenIdle != w.advised.startWhenIdle ||
                             settings.options.afterSeconds != w.advised.options.afterSeconds ||
                             settings.options.lock != w.advised.options.lock;
  w.updating = true;
  w.shown = settings;
  ShowSwitch(w.idleSwitch, settings.startWhenIdle);
  ShowChoices(w.timeRow, w.times, StartTimes(settings.options.afterSeconds),
              settings.options.afterSeconds);
  ShowSwitch(w.lockSwitch, settings.options.lock);
  ShowChoices(w.graceRow, w.graces, LockGraces(settings.options.lockAfterSeconds),
              settings.options.lockAfterSeconds);
  gtk_widget_set_sensitive(GTK_WIDGET(w.graceRow), settings.options.lock);
  w.updating = false;
  if (adviceChanges) ShowAdvice(w);
}

void Refresh(Window& w) {
  // A choice the user is still making is what the window shows meanwhile.
  if (w.pendingChoice != 0) return;
  SaverSettings now = CurrentSettings();
  // Off, nothing holds the choices but the window: it keeps showing its own.
  if (!now.startWhenIdle) now.options = w.shown.options;
  Show(w, now);
}

// The user changed a control: the settings it now shows are made true, and
// the window then shows what is.
void Apply(Window& w) {
  if (w.updating) return;
  if (w.pendingChoice != 0) {
    g_source_remove(w.pendingChoice);
    w.pendingChoice = 0;
  }
  SaverSettings wanted;
  wanted.startWhenIdle = gtk_switch_get_active(GTK_SWITCH(w.idleSwitch));
  const guint time = adw_combo_row_get_selected(w.timeRow);
  if (time < w.times.size()) {
    wanted.options.afterSeconds = w.times[time].seconds;
    wanted.options.afterText = SpokenTime(w.times[time].seconds);
  }
  wanted.options.lock = gtk_switch_get_active(GTK_SWITCH(w.lockSwitch));
  const guint grace = adw_combo_row_get_selected(w.graceRow);
  if (wanted.options.lock && grace < w.graces.size() && w.graces[grace].seconds != 0) {
    wanted.options.lockAfterSeconds = w.graces[grace].seconds;
    wanted.options.lockAfterText = SpokenTime(w.graces[grace].seconds);
  }
  const bool launcherNeeded = wanted.startWhenIdle || w.shown.startWhenIdle;
  if (launcherNeeded) {
    const std::string why = ApplySettings(wanted, w.programs.launcher);
    if (!why.empty()) Toast(w, why);
  }
  w.shown.options = wanted.options;
  Refresh(w);
}

void OnSwitch(GObject*, GParamSpec*, gpointer data) { Apply(*static_cast<Window*>(data)); }

GtkWidget* SwitchRow(const char* title, const char* subtitle, GtkWidget** toggle, Window& w) {
  GtkWidget* row = adw_action_row_new();
  adw_preferences_row_set_title(ADW_PREFERENCES_ROW(row), title);
  if (subtitle != nullptr) adw_action_row_set_subtitle(ADW_ACTION_ROW(row), subtitle);
  *toggle = gtk_switch_new();
  gtk_widget_set_valign(*toggle, GTK_ALIGN_CENTER);
  adw_action_row_add_suffix(ADW_ACTION_ROW(row), *toggle);
  adw_action_row_set_activatable_widget(ADW_ACTION_ROW(row), *toggle);
  g_signal_connect(*toggle, "notify::active", G_CALLBACK(OnSwitch), &w);
  return row;
}

void OnChoice(GObject*, GParamSpec*, gpointer data) {
  Window& w = *static_cast<Window*>(data);
  if (w.updating) return;
  if (w.pendingChoice != 0) g_source_remove(w.pendingChoice);
  w.pendingChoice = g_timeout_add(
      kChoiceSettlesMs,
      [](gpointer data) -> gboolean {
        Window& w = *static_cast<Window*>(data);
        w.pendingChoice = 0;
        Apply(w);
        return G_SOURCE_REMOVE;
      },
      &w);
}

AdwComboRow* ChoiceRow(const char* title, Window& w) {
  AdwComboRow* row = ADW_COMBO_ROW(adw_combo_row_new());
  adw_preferences_row_set_title(ADW_PREFERENCES_ROW(row), title);
  g_signal_connect(row, "notify::selected", G_CALLBACK(OnChoice), &w);
  return row;
}

GtkWidget* Build(Window& w) {
  GtkWidget* page = adw_preferences_page_new();

  // The preview, and the show full screen.
  AdwPreferencesGroup* show = ADW_PREFERENCES_GROUP(adw_preferences_group_new());
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
  GtkWidget* preview = NewPreviewArea(kPreviewWidth);
  gtk_widget_add_css_class(preview, "card");
  gtk_widget_set_overflow(preview, GTK_OVERFLOW_HIDDEN);
  gtk_box_append(GTK_BOX(box), preview);
  GtkWidget* full = MnemonicButton("_Preview");
  gtk_widget_set_tooltip_text(full, "Play the show full screen now");
  gtk_widget_add_css_class(full, "pill");
  gtk_widget_set_halign(full, GTK_ALIGN_CENTER);
  g_signal_connect(full, "clicked", G_CALLBACK(+[](GtkButton*, gpointer data) {
                     Window& w = *static_cast<Window*>(data);
                     Start(w, w.programs.saver, "/s");
                   }),
                   &w);
  gtk_box_append(GTK_BOX(box), full);
  adw_preferences_group_add(show, box);
  adw_preferences_page_add(ADW_PREFERENCES_PAGE(page), show);

  // What the desktop does that gets in the show's way, where it is seen first.
  w.advice = ADW_PREFERENCES_GROUP(adw_preferences_group_new());
  adw_preferences_group_set_title(w.advice, "Check Your Desktop");
  gtk_widget_set_visible(GTK_WIDGET(w.advice), false);
  adw_preferences_page_add(ADW_PREFERENCES_PAGE(page), w.advice);

  // When the show starts.
  AdwPreferencesGroup* idle = ADW_PREFERENCES_GROUP(adw_preferences_group_new());
  adw_preferences_group_set_title(idle, "Screen Saver");
  adw_preferences_group_add(
      idle,
      SwitchRow("Start when idle", "Play the show when the computer has not been used for a while",
                &w.idleSwitch, w));
  w.timeRow = ChoiceRow("Start the screen saver after", w);
  adw_preferences_group_add(idle, GTK_WIDGET(w.timeRow));
  adw_preferences_page_add(ADW_PREFERENCES_PAGE(page), idle);

  // The lock on return.
  AdwPreferencesGroup* lock = ADW_PREFERENCES_GROUP(adw_preferences_group_new());
  adw_preferences_group_set_title(lock, "Lock");
  adw_preferences_group_add(
      lock, SwitchRow("Lock the screen when I come back",
                      "Your desktop is not shown until you unlock it", &w.lockSwitch, w));
  w.graceRow = ChoiceRow("Only after the show has played", w);
  adw_preferences_group_add(lock, GTK_WIDGET(w.graceRow));
  adw_preferences_page_add(ADW_PREFERENCES_PAGE(page), lock);

  return page;
}

}  // namespace

void OpenSettingsWindow(AdwApplication* app, const SaverPrograms& programs) {
  auto* w = new Window;
  w->programs = programs;
  w->window = adw_application_window_new(GTK_APPLICATION(app));
  gtk_window_set_title(GTK_WINDOW(w->window), "Noctiva 2");
  gtk_window_set_default_size(GTK_WINDOW(w->window), 560, 700);
  g_object_set_data_full(G_OBJECT(w->window), "settings", w,
                         [](gpointer data) { delete static_cast<Window*>(data); });

  GtkWidget* content = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  GtkWidget* header = adw_header_bar_new();
  GtkWidget* about = MnemonicButton("_About");
  g_signal_connect(about, "clicked", G_CALLBACK(+[](GtkButton*, gpointer data) {
                     Window& w = *static_cast<Window*>(data);
                     Start(w, w.programs.saver, "/c");
                   }),
                   w);
  adw_header_bar_pack_end(ADW_HEADER_BAR(header), about);
  gtk_box_append(GTK_BOX(content), header);
  w->toasts = ADW_TOAST_OVERLAY(adw_toast_overlay_new());
  GtkWidget* page = Build(*w);
  gtk_widget_set_vexpand(page, true);
  adw_toast_overlay_set_child(w->toasts, page);
  gtk_box_append(GTK_BOX(content), GTK_WIDGET(w->toasts));
  adw_application_window_set_content(ADW_APPLICATION_WINDOW(w->window), content);

  // The truth now, and again when it may have changed: the entry written or
  // removed, the window coming back to the front, and every few seconds.
  Refresh(*w);
  ShowAdvice(*w);
  std::string why;
  const std::filesystem::path entry = AutostartPath(why);
  if (!entry.empty()) {
    GFile* file = g_file_new_for_path(entry.c_str());
    w->entryMonitor = g_file_monitor_file(file, G_FILE_MONITOR_NONE, nullptr, nullptr);
    g_object_unref(file);
    if (w->entryMonitor != nullptr) {
      g_signal_connect(w->entryMonitor, "changed",
                       G_CALLBACK(+[](GFileMonitor*, GFile*, GFile*, GFileMonitorEvent,
                                      gpointer data) { Refresh(*static_cast<Window*>(data)); }),
                       w);
    }
  }
  g_signal_connect(w->window, "notify::is-active",
                   G_CALLBACK(+[](GObject*, GParamSpec*, gpointer data) {
                     Refresh(*static_cast<Window*>(data));
                   }),
                   w);
  w->recheck = g_timeout_add_seconds(
      kRecheckSeconds,
      [](gpointer data) -> gboolean {
        Window& w = *static_cast<Window*>(data);
        if (gtk_widget_get_mapped(w.window)) Refresh(w);
        return G_SOURCE_CONTINUE;
      },
      w);
  gtk_window_present(GTK_WINDOW(w->window));
}

}  // namespace noctiva
