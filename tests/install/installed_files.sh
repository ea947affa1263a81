# The files an install puts under its prefix, one a line, sorted; the display
# mode's files only when it is built ($1 = 1); the dialog module in the library
# folder $2 (lib, or lib/x86_64-linux-gnu under /usr on Debian).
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
