# shellcheck shell=sh disable=SC2034,SC2154 # its variables are set and read across tervix and its parts
# Part of the launcher (sourced by tervix): what a start needs before it writes anything, a
# home of the user's own, a display, Wine, the Russian locale and the package's files, each
# missing one a failure that says what to do.

check_start() {
  [ -n "${HOME:-}" ] && [ -d "$HOME" ] ||
    fail_with "$exit_no_home" "не задана домашняя папка (HOME): Тервиксу негде хранить папку Wine"
  # Root with another user's home (sudo -E) would leave that user a prefix and a log of root's,
  # which the user's next start could not open.
  if [ "$(id -u)" = 0 ] && [ "$(stat -c %u "$HOME")" != 0 ]; then
    fail_with "$exit_as_root" "Тервикс не запускается от имени root с домашней папкой другого пользователя ($HOME):
его папка Wine стала бы принадлежать root. Запустите tervix без sudo, от имени этого пользователя."
  fi
  # Wine 8 draws its windows through X, under Wayland through Xwayland.
  [ -n "${DISPLAY:-}" ] ||
    fail_with "$exit_no_display" "нет экрана (DISPLAY не задан): Тервикс запускается в графическом сеансе"
  command -v wine >/dev/null 2>&1 && command -v wineboot >/dev/null 2>&1 &&
    command -v wineserver >/dev/null 2>&1 ||
    fail_with "$exit_no_wine" "не найден Wine. Установите пакеты wine и wine64 (ALT, РЕД ОС: пакет wine)."
  if [ -z "$russian_locale" ]; then
    fail_with "$exit_no_locale" "нет русской локали $wine_locale, без неё Wine не покажет русский текст.
Установите пакет locales-all (Debian, Astra Linux, Ubuntu: language-pack-ru-base),
glibc-locales (ALT) или glibc-langpack-ru (РЕД ОС)."
  fi
  [ -f "$program" ] && [ -x "$link_wine_files" ] && [ -f "$prefix_fonts" ] && [ -f "$dialog_font_reg" ] ||
    fail_with "$exit_damaged_package" "нет файлов программы в $data_dir: переустановите пакет tervix"
}
