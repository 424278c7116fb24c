"""The ICE rules of ice_rules.py on small packages: a sound one, shaped like the Tervix package
(a program in Program Files, a Start-menu folder of plain shortcuts with HKCU key paths),
passes every rule; each known-bad variant is rejected by the rule it breaks.

Usage: python3 ice_rules_test.py [PACKAGE.msi]   and, given a package, checks it too."""

import copy
import sys
import unittest

import ice_rules


def row(columns, *values):
    return dict(zip(columns.split(), values))


DIRECTORY = "Directory Directory_Parent DefaultDir"
COMPONENT = "Component ComponentId Directory_ Attributes Condition KeyPath"
FILE = "File Component_ FileName FileSize Version Language Attributes Sequence"
REGISTRY = "Registry Root Key Name Value Component_"
SHORTCUT = "Shortcut Directory_ Name Component_ Target Arguments Description"
REMOVE_FILE = "FileKey Component_ FileName DirProperty InstallMode"
CREATE_FOLDER = "Directory_ Component_"


def sound_package():
    return {
        "Directory": [
            row(DIRECTORY, "TARGETDIR", "", "SourceDir"),
            row(DIRECTORY, "ProgramFilesFolder", "TARGETDIR", "."),
            row(DIRECTORY, "INSTALLDIR", "ProgramFilesFolder", "Tervix"),
            row(DIRECTORY, "ProgramMenuFolder", "TARGETDIR", "."),
            row(DIRECTORY, "MenuFolder", "ProgramMenuFolder", "Tervix|Тервикс"),
        ],
        "Component": [
            row(COMPONENT, "Exe", "{1}", "INSTALLDIR", "0", "", "Exe"),
            row(COMPONENT, "Guide", "{2}", "INSTALLDIR", "0", "", "Guide"),
            row(COMPONENT, "Menu", "{3}", "MenuFolder", "4", "", "MenuValue"),
            row(COMPONENT, "Empty", "{4}", "INSTALLDIR", "0", "", ""),
        ],
        "File": [
            row(FILE, "Exe", "Exe", "tervix.exe", "1", "", "", "512", "1"),
            row(FILE, "Guide", "Guide", "Rukovod.pdf|Руководство учителя.pdf", "1", "", "", "512", "2"),
        ],
        "Registry": [
            row(REGISTRY, "MenuValue", "1", r"Software\Ormakin\Tervix", "Menu", "#1", "Menu"),
        ],
        "Shortcut": [
            row(SHORTCUT, "MenuTervix", "MenuFolder", "Tervix|Тервикс", "Menu", "[#Exe]", "", ""),
            row(SHORTCUT, "MenuGuide", "MenuFolder", "Rukovod|Руководство учителя", "Menu",
                "[#Guide]", "", ""),
        ],
        "RemoveFile": [row(REMOVE_FILE, "MenuFolder", "Menu", "", "MenuFolder", "2")],
        "CreateFolder": [row(CREATE_FOLDER, "INSTALLDIR", "Empty")],
        "Feature": [{"Feature": "Tervix"}],
    }


def find(package, table, key_column, key):
    return next(r for r in package[table] if r[key_column] == key)


def set_field(table, key_column, key, column, value):
    def change(package):
        find(package, table, key_column, key)[column] = value
    return change


def add_row(table, columns, *values):
    def change(package):
        package.setdefault(table, []).append(row(columns, *values))
    return change


def remove_rows(table):
    def change(package):
        package[table] = []
    return change


def both(*changes):
    def change(package):
        for one in changes:
            one(package)
    return change


def rename_menu_folder(new):
    def change(package):
        find(package, "Directory", "Directory", "MenuFolder")["Directory"] = new
        for shortcut in package["Shortcut"]:
            shortcut["Directory_"] = new
        find(package, "Component", "Component", "Menu")["Directory_"] = new
        find(package, "RemoveFile", "FileKey", "MenuFolder")["DirProperty"] = new
    return change


# Each known-bad package: the rule that must reject it, what is wrong, and the change that
# makes it so from the sound package.
BAD_PACKAGES = [
    ("ICE02", "a component whose key path is another component's file",
     set_field("Component", "Component", "Guide", "KeyPath", "Exe")),
    ("ICE02", "a key path that names no file",
     set_field("Component", "Component", "Guide", "KeyPath", "NoSuchFile")),
    ("ICE02", "a registry key path that is another component's value",
     set_field("Registry", "Registry", "MenuValue", "Component_", "Guide")),
    ("ICE08", "a copied component that kept the code of the one it was copied from",
     set_field("Component", "Component", "Guide", "ComponentId", "{1}")),
    ("ICE08", "the same code in other letter case",
     both(set_field("Component", "Component", "Exe", "ComponentId", "{5C2F36A4-0B}"),
          set_field("Component", "Component", "Guide", "ComponentId", "{5c2f36a4-0b}"))),
    ("ICE03", "a long file name without its short name",
     set_field("File", "File", "Guide", "FileName", "Руководство учителя.pdf")),
    ("ICE03", "a short name with a blank",
     set_field("File", "File", "Guide", "FileName", "my doc.pdf|My doc.pdf")),
    ("ICE03", "a short name of nine letters",
     set_field("File", "File", "Guide", "FileName", "Rukovodst.pdf|Руководство учителя.pdf")),
    ("ICE03", "a short extension of four letters",
     set_field("File", "File", "Guide", "FileName", "Rukovod.html|Руководство учителя.html")),
    ("ICE03", "a long name with a colon",
     set_field("File", "File", "Guide", "FileName", "Rukovod.pdf|Урок: 1.pdf")),
    ("ICE03", "a shortcut named without its short name",
     set_field("Shortcut", "Shortcut", "MenuTervix", "Name", "Tervix (ANSI)")),
    ("ICE03", "a folder named without its short name",
     set_field("Directory", "Directory", "MenuFolder", "DefaultDir", "Тервикс для урока")),
    ("ICE18", "a component whose key path is a folder not in CreateFolder",
     remove_rows("CreateFolder")),
    ("ICE38", "a component in the Start menu with a file as key path",
     both(set_field("Component", "Component", "Menu", "Attributes", "0"),
          set_field("Component", "Component", "Menu", "KeyPath", "Exe"))),
    ("ICE38", "a component in the Start menu with an HKLM key path",
     set_field("Registry", "Registry", "MenuValue", "Root", "2")),
    ("ICE38", "a registry key path that is null",
     set_field("Component", "Component", "Menu", "KeyPath", "")),
    ("ICE43", "a plain shortcut in a component with a file as key path",
     set_field("Shortcut", "Shortcut", "MenuGuide", "Component_", "Guide")),
    ("ICE43", "a key path value that belongs to another component",
     set_field("Registry", "Registry", "MenuValue", "Component_", "Exe")),
    ("ICE43", "a key path that names no registry value",
     set_field("Component", "Component", "Menu", "KeyPath", "NoSuchValue")),
    ("ICE57", "a per-user component that writes to HKLM too",
     add_row("Registry", REGISTRY, "MachineValue", "2", r"Software\Ormakin", "x", "#1", "Menu")),
    ("ICE57", "a program's component that holds a Start-menu shortcut",
     set_field("Shortcut", "Shortcut", "MenuTervix", "Component_", "Exe")),
    ("ICE57", "a per-machine component with a value under HKCU or HKLM by ALLUSERS",
     add_row("Registry", REGISTRY, "EitherValue", "-1", r"Software\Ormakin", "x", "#1", "Exe")),
    ("ICE64", "a Start-menu folder that nothing removes", remove_rows("RemoveFile")),
    ("ICE64", "a Start-menu folder removed on install only",
     set_field("RemoveFile", "FileKey", "MenuFolder", "InstallMode", "1")),
    ("ICE64", "files removed from the folder, not the folder",
     set_field("RemoveFile", "FileKey", "MenuFolder", "FileName", "*.lnk")),
    ("ICE90", "a Start-menu folder that is a public property", rename_menu_folder("MENUFOLDER")),
    ("ICE91", "a shortcut in the user's own documents",
     both(add_row("Directory", DIRECTORY, "PersonalFolder", "TARGETDIR", "."),
          set_field("Shortcut", "Shortcut", "MenuGuide", "Directory_", "PersonalFolder"))),
    ("ICE91", "a file in the user's application data",
     both(add_row("Directory", DIRECTORY, "AppDataFolder", "TARGETDIR", "."),
          add_row("Directory", DIRECTORY, "DataDir", "AppDataFolder", "Tervix"),
          add_row("Component", COMPONENT, "Data", "{5}", "DataDir", "0", "", "Data"),
          add_row("File", FILE, "Data", "Data", "data.txt", "1", "", "", "512", "3"))),
]


class SoundPackage(unittest.TestCase):
    def test_passes_every_rule(self):
        for name, rule in ice_rules.RULES.items():
            with self.subTest(rule=name):
                self.assertEqual(rule(sound_package()), [])


class KnownBadPackages(unittest.TestCase):
    def test_each_is_rejected_by_its_rule(self):
        for name, what, change in BAD_PACKAGES:
            with self.subTest(rule=name, bad=what):
                package = copy.deepcopy(sound_package())
                change(package)
                self.assertNotEqual(ice_rules.RULES[name](package), [], f"{name} passes {what}")

    def test_every_rule_has_a_known_bad_package(self):
        self.assertEqual({name for name, _, _ in BAD_PACKAGES}, set(ice_rules.RULES))


if __name__ == "__main__":
    msi = sys.argv[1] if len(sys.argv) == 2 else None
    outcome = unittest.main(argv=sys.argv[:1], exit=False).result
    if not outcome.wasSuccessful():
        sys.exit(1)
    if msi:
        sys.exit(ice_rules.main(msi))
