#include "hosts/linux_settings/preview_area.h"

#include <chrono>
#include <memory>

#include "display/bgform.h"
#include "hosts/linux_settings/preview_show.h"
#include "platform/tick_schedule.h"

namespace noctiva {
namespace {

// A monitor's size in device pixels, the screen the show would fill there.
struct ScreenSize {
  int width = 1920;
  int height = 1080;
};

struct Preview {
  GtkWidget* area = nullptr;
  int width = 0;
  ScreenSize screen;
  std::unique_ptr<PreviewShow> show;
  TickSchedule schedule;
  guint timer = 0;
  // A changed screen is waiting to be drawn. The window is painted only
  // while it can be seen: a beat that finds the last change still undrawn
  // (hidden behind another workspace, minimised) stops the show until the
  // window is painted again.
  bool drawPending = false;
  GdkSurface* surface = nullptr;  // the window's, watched for minimising
  gulong stateHandler = 0;

  ~Preview() {
    if (timer != 0) g_source_remove(timer);
  }
};

TickSchedule::Clock::time_point Now() { return TickSchedule::Clock::now(); }

bool OnScreen(const Preview& preview) {
  if (!gtk_widget_get_mapped(preview.area) || preview.surface == nullptr) return false;
  const GdkToplevelState state = gdk_toplevel_get_state(GDK_TOPLEVEL(preview.surface));
  return (state & GDK_TOPLEVEL_STATE_MINIMIZED) == 0;
}

void Arm(Preview& preview);

gboolean OnBeat(gpointer data) {
  Preview& preview = *static_cast<Preview*>(data);
  preview.timer = 0;
  if (preview.drawPending) {
    preview.schedule = {};
    return G_SOURCE_REMOVE;
  }
  if (preview.show->Tick()) {
    preview.drawPending = true;
    gtk_widget_queue_draw(preview.area);
  }
  preview.schedule.TickDone(Now());
  Arm(preview);
  return G_SOURCE_REMOVE;
}

// Keeps the beat running while the preview is seen, and stopped otherwise;
// it takes up again a full beat after it shows, with nothing made up.
void Arm(Preview& preview) {
  if (!OnScreen(preview)) {
    if (preview.timer != 0) g_source_remove(preview.timer);
    preview.timer = 0;
    preview.schedule = {};
    return;
  }
  if (preview.timer != 0) return;
  if (!preview.schedule.Running()) {
    preview.schedule.Start(Now(), std::chrono::milliseconds(kTimer1IntervalMs));
  }
  const auto wait =
      std::chrono::ceil<std::chrono::milliseconds>(preview.schedule.Deadline() - Now());
  preview.timer =
      g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(std::max<long>(0, wait.count())),
                         OnBeat, &preview, nullptr);
}

void OnState(GObject*, GParamSpec*, gpointer data) { Arm(*static_cast<Preview*>(data)); }

// The monitor the window is on, in device pixels.
ScreenSize MonitorSize(GtkWidget* area, GdkSurface* surface) {
  ScreenSize size;
  GdkMonitor* monitor = gdk_display_get_monitor_at_surface(gtk_widget_get_display(area), surface);
  if (monitor == nullptr) {
    GListModel* monitors = gdk_display_get_monitors(gtk_widget_get_display(area));
    monitor = static_cast<GdkMonitor*>(g_list_model_get_item(monitors, 0));
    if (monitor != nullptr) g_object_unref(monitor);
  }
  if (monitor == nullptr) return size;
  GdkRectangle area_;
  gdk_monitor_get_geometry(monitor, &area_);
  const int scale = gdk_monitor_get_scale_factor(monitor);
  if (area_.width > 0 && area_.height > 0) size = {area_.width * scale, area_.height * scale};
  return size;
}

void StartShow(Preview& preview) {
  preview.show = std::make_unique<PreviewShow>(preview.screen.width, preview.screen.height);
  gtk_drawing_area_set_content_height(GTK_DRAWING_AREA(preview.area),
                                      preview.width * preview.screen.height / preview.screen.width);
}

void OnMap(GtkWidget* area, gpointer data) {
  Preview& preview = *static_cast<Preview*>(data);
  GdkSurface* surface = gtk_native_get_surface(gtk_widget_get_native(area));
  if (preview.surface != surface) {
    if (preview.surface != nullptr) {
      g_signal_handler_disconnect(preview.surface, preview.stateHandler);
    }
    preview.surface = surface;
    preview.stateHandler = g_signal_connect(surface, "notify::state", G_CALLBACK(OnState), data);
  }
  if (!preview.show) {
    preview.screen = MonitorSize(area, surface);
    StartShow(preview);
  }
  Arm(preview);
}

void OnUnmap(GtkWidget*, gpointer data) { Arm(*static_cast<Preview*>(data)); }

void OnUnrealize(GtkWidget*, gpointer data) {
  Preview& preview = *static_cast<Preview*>(data);
  if (preview.surface != nullptr)
    g_signal_handler_disconnect(preview.surface, preview.stateHandler);
  preview.surface = nullptr;
}

void Draw(GtkDrawingArea*, cairo_t* cr, int width, int height, gpointer data) {
  Preview& preview = *static_cast<Preview*>(data);
  if (preview.drawPending) {
    preview.drawPending = false;
    Arm(preview);  // seen again: the beat goes on
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  if (!preview.show) return;
  // The show's 0x00RRGGBB words are cairo's RGB24 pixels, read where they are.
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, preview.screen.width);
  cairo_surface_t* frame = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(preview.show->Pixels())),
      CAIRO_FORMAT_RGB24, preview.screen.width, preview.screen.height, stride);
  // The whole screen scaled to the area, averaged as it shrinks.
  cairo_scale(cr, static_cast<double>(width) / preview.screen.width,
              static_cast<double>(height) / preview.screen.height);
  cairo_set_source_surface(cr, frame, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_surface_destroy(frame);
}

}  // namespace

GtkWidget* NewPreviewArea(int width) {
  // Announced as a picture, under its name.
  GtkWidget* area = GTK_WIDGET(
      g_object_new(GTK_TYPE_DRAWING_AREA, "accessible-role", GTK_ACCESSIBLE_ROLE_IMG, nullptr));
  auto* preview = new Preview;
  preview->area = area;
  preview->width = width;
  gtk_drawing_area_set_content_width(GTK_DRAWING_AREA(area), width);
  gtk_drawing_area_set_content_height(GTK_DRAWING_AREA(area),
                                      width * preview->screen.height / preview->screen.width);
  gtk_widget_set_halign(area, GTK_ALIGN_CENTER);
  gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(area), Draw, preview,
                                 [](gpointer data) { delete static_cast<Preview*>(data); });
  g_signal_connect(area, "map", G_CALLBACK(OnMap), preview);
  g_signal_connect(area, "unmap", G_CALLBACK(OnUnmap), preview);
  g_signal_connect(area, "unrealize", G_CALLBACK(OnUnrealize), preview);
  gtk_accessible_update_property(GTK_ACCESSIBLE(area), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                 "Preview of the show", -1);
  return area;
}

}  // namespace noctiva
