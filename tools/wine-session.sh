# Sourced, from the project's root, by the scripts that run the Windows
# build under Wine. wine_session BUILD_DIR installs Wine, its symbol font
# (the glyphs of the windows' caption buttons) and Xvfb when missing,
# starts a private X display (Xvfb, 1280 by 1024) and one Wine server on the
# private prefix BUILD_DIR/wine-prefix, which it creates on first use, and
# stops both when the script exits. It sets wine (the loader), DISPLAY,
# WINEPREFIX, WINEDEBUG and WINEDLLOVERRIDES.
wine_session() {
  local build_dir=$1
  tools/setup.sh --only wine64 fonts-wine xvfb
  # wine64 alone installs its programs outside the PATH.
  wine=$(command -v wine || command -v wine64 || echo /usr/lib/wine/wine64)
  wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
  export WINEPREFIX=$build_dir/wine-prefix WINEDEBUG=-all
  # No installer prompts for .NET or the HTML engine, which nothing here uses.
  export WINEDLLOVERRIDES="mscoree,mshtml="

  local display=90
  while [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$build_dir/xvfb.log" 2>&1 &
  xvfb=$!
  trap '"$wineserver" -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
  for _ in $(seq 100); do
    [[ -S /tmp/.X11-unix/X$display ]] && break
    sleep 0.1
  done
  export DISPLAY=:$display

  mkdir -p "$WINEPREFIX"
  local log=$build_dir/wineboot.log
  : >"$log"
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    echo "Creating the Wine prefix $WINEPREFIX"
    "$wine" wineboot --init >>"$log" 2>&1
    # Windows that no window manager handles: with none on the display, Wine
    # would wait two seconds for one at every window that it hides.
    "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$log" 2>&1
    # The server that made the prefix starts every later program slowly (a
    # program with windows some twenty seconds late); it ends here, saving
    # the prefix, and the session goes on as every later one does.
    "$wineserver" -k
    "$wineserver" -w
  fi
  # The caption buttons are glyphs of the symbol font Marlett; Debian's Wine
  # loads fonts from the prefix's Fonts folder only, not from its own data
  # folder where fonts-wine puts them, and draws letters without it. A
  # prefix made before is given it too.
  cp -p /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  # One Wine server for all the programs.
  "$wineserver" --persistent
  # Wine's background processes start here, not under a program that is
  # run: they would hold its output open, and whoever waits for it (ctest)
  # would wait for them.
  "$wine" wineboot >>"$log" 2>&1
}
