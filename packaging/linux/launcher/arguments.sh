# shellcheck shell=sh disable=SC2034,SC2154 # its variables are set and read across tervix and its parts
# Part of the launcher (sourced by tervix): its arguments, which choose the pictures the
# trainer shows (picture_dir), and its usage.

usage() {
  cat <<EOF
Использование: tervix [--reference | --ansi | ПАПКА]
Без ПАПКИ Тервикс показывает свои картинки; с --reference — картинки с ответами
(формула, правило, полная таблица); с --ansi — элементы в зарубежных обозначениях;
с ПАПКОЙ — картинки 1.bmp–4.bmp из неё.
Usage: tervix [--reference | --ansi | DIR]   tervix --help | --version
Коды выхода (exit codes): 0 программа закрыта; $exit_bad_arguments неверные аргументы или папка;
$exit_no_display нет экрана; $exit_no_home нет домашней папки; $exit_no_wine нет Wine; $exit_no_locale нет русской локали;
$exit_damaged_package пакет повреждён; $exit_no_space мало места; $exit_prepare_failed Wine не подготовил папку; $exit_wine_failed Wine не запустил программу;
$exit_as_root запуск от имени root с чужой домашней папкой; $exit_cannot_write не удаётся записать в домашнюю папку;
$exit_no_teacher_package для --reference нет пакета учителя tervix-teacher; $exit_no_window Wine не показал окно Тервикса.
EOF
}

# The installed pictures of one form, or a failure naming the package.
installed_pictures() {  # folder
  [ -f "$1/1.bmp" ] || fail_with "$exit_damaged_package" "нет картинок $1: переустановите пакет tervix"
  picture_dir=$1
}

# A teacher's folder holds the four pictures, in any letter case, as Wine finds them.
check_folder() {  # folder
  [ -d "$1" ] || fail_with "$exit_bad_arguments" "нет такой папки: $1 (no such folder)"
  missing=
  for n in 1 2 3 4; do
    found=
    for file in "$1/$n".[bB][mM][pP]; do [ -f "$file" ] && found=1; done
    [ -n "$found" ] || missing="$missing $n.bmp"
  done
  [ -z "$missing" ] ||
    fail_with "$exit_bad_arguments" "в папке $1 нет картинок:$missing (the folder lacks them)"
  picture_dir=$1
}

# --help and --version end the launcher here, as does a wrong argument.
read_arguments() {  # the launcher's arguments
  picture_dir=$data_dir
  case $# in
    0) ;;
    1)
      case $1 in
        -h | --help) usage; exit 0 ;;
        --version) echo "tervix $version"; exit 0 ;;
        --reference)
          # The answers come with the teacher's package alone, which pupils' computers lack.
          [ -d "$data_dir/reference" ] || fail_with "$exit_no_teacher_package" "картинок с ответами на этом компьютере нет: их ставит пакет учителя tervix-teacher, а он не установлен.
На компьютер учителя поставьте его вместе с tervix; ученики запускают Тервикс без --reference.
(The pictures with the answers come with the teacher's package tervix-teacher, not installed here.)"
          installed_pictures "$data_dir/reference"
          ;;
        --ansi) installed_pictures "$data_dir/ansi" ;;
        -*) usage >&2; exit "$exit_bad_arguments" ;;
        *) check_folder "$1" ;;
      esac
      ;;
    *) usage >&2; exit "$exit_bad_arguments" ;;
  esac
}
