# The files an install puts under its prefix, one a line, sorted.
#
# installed_files: the package noctiva2's; the display mode's files only when
# it is built ($1 = 1); the dialog module in the library folder $2 (lib, or
# lib/x86_64-linux-gnu under /usr on Debian).
installed_files() {
  {
    printf '%s\n' bin/noctiva2 bin/noctiva2-idle bin/noctiva2-render "$2/noctiva2/noctiva2-dialog.so" \
      share/man/man1/noctiva2-render.1.gz share/man/man1/noctiva2-idle.1.gz share/man/man6/noctiva2.6.gz \
      share/doc/noctiva2/README.md share/doc/noctiva2/copyright \
      share/doc/noctiva2/changelog.Debian.gz
    [ "$1" = 1 ] && printf '%s\n' libexec/xscreensaver/noctiva2-hack \
      share/man/man6/noctiva2-hack.6.gz share/xscreensaver/config/noctiva2-hack.xml \
      share/applications/screensavers/noctiva2-hack.desktop libexec/xsecurelock/saver_noctiva2
  } | sort
}

# The icon theme's sizes the program's icon comes in.
desktop_icon_sizes=(16 24 32 48 64 128 256)

# settings_files: the package noctiva2-settings's.
settings_files() {
  {
    printf '%s\n' bin/noctiva2-settings share/applications/noctiva2-settings.desktop \
      share/metainfo/org.noctiva2.Settings.metainfo.xml share/man/man1/noctiva2-settings.1.gz \
      share/doc/noctiva2-settings/copyright share/doc/noctiva2-settings/changelog.Debian.gz
    for size in "${desktop_icon_sizes[@]}"; do
      echo "share/icons/hicolor/${size}x$size/apps/noctiva2.png"
    done
  } | sort
}

# Checks the settings window's desktop files installed under the prefix $1:
# the desktop entry and the metainfo validate and name each other, the icon
# the entry names is there at every size, each a PNG of that size. Needs
# checks.sh's `fail`.
check_settings_files() {
  local prefix=$1
  local desktop=$prefix/share/applications/noctiva2-settings.desktop
  local metainfo=$prefix/share/metainfo/org.noctiva2.Settings.metainfo.xml
  local out
  out=$(desktop-file-validate "$desktop" 2>&1 | grep -v ': hint: ')
  [ -z "$out" ] || fail "desktop-file-validate: $out"
  grep -qx 'Exec=noctiva2-settings' "$desktop" || fail "the desktop entry does not start noctiva2-settings"
  grep -qx 'Icon=noctiva2' "$desktop" || fail "the desktop entry's icon is not noctiva2"
  out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
  [ "$(xmllint --xpath 'string(/component/launchable[@type="desktop-id"])' "$metainfo")" = \
    noctiva2-settings.desktop ] || fail "the metainfo does not launch noctiva2-settings.desktop"
  local size png
  for size in "${desktop_icon_sizes[@]}"; do
    png=$prefix/share/icons/hicolor/${size}x$size/apps/noctiva2.png
    [ "$(identify -format '%m %wx%h' "$png" 2>&1)" = "PNG ${size}x$size" ] ||
      fail "the ${size}x$size icon is $(identify -format '%m %wx%h' "$png" 2>&1)"
  done
}
