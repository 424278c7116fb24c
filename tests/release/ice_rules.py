"""The Windows Installer validation rules (ICE) that fit the Tervix package, each a small
function over a package's tables as msiinfo exports them, since no validator runs here.

A package is a dict: table name -> list of rows, each row a dict column -> text ('' is null).
Each rule returns the list of its complaints; an empty list means the package passes it.

Usage: python3 ice_rules.py PACKAGE.msi   checks the package, prints each rule's verdict and
                                          exits with 1 if any rule complains.
"""

import os
import subprocess
import sys
import tempfile

# The folders of the user's profile (where a per-user component installs) and, among them,
# those that stay the user's own even in a per-machine install (ALLUSERS does not move them).
PROFILE_FOLDERS = {
    "AppDataFolder", "DesktopFolder", "FavoritesFolder", "LocalAppDataFolder",
    "MyPicturesFolder", "NetHoodFolder", "PersonalFolder", "PrintHoodFolder",
    "ProgramMenuFolder", "RecentFolder", "SendToFolder", "StartMenuFolder", "StartupFolder",
    "TemplateFolder",
}
PER_USER_ONLY_FOLDERS = {
    "AppDataFolder", "FavoritesFolder", "NetHoodFolder", "PersonalFolder", "PrintHoodFolder",
    "RecentFolder", "SendToFolder", "MyPicturesFolder", "LocalAppDataFolder",
}

# Component attributes: the key path names a row of the Registry table.
REGISTRY_KEY_PATH = 0x4
# Registry roots: -1 HKCU or HKLM as ALLUSERS says, 0 HKCR, 1 HKCU, 2 HKLM, 3 HKU.
HKCU = "1"
EITHER_ROOT = "-1"
# RemoveFile install modes that remove on uninstall.
REMOVE_ON_UNINSTALL = 0x2

# Characters that no file name may hold, and those a short (8.3) name may not hold besides.
NOT_IN_NAMES = set('\\/?|><:*"')
NOT_IN_SHORT_NAMES = NOT_IN_NAMES | set("+,;=[] ")
WILDCARDS = set("*?")


def rows(package, table):
    return package.get(table, [])


def ancestors(package, directory):
    """The directory and every directory above it, by Directory_Parent."""
    parents = {row["Directory"]: row["Directory_Parent"] for row in rows(package, "Directory")}
    seen = []
    while directory and directory not in seen:
        seen.append(directory)
        directory = parents.get(directory, "")
    return seen


def in_profile(package, directory):
    return any(d in PROFILE_FOLDERS for d in ancestors(package, directory))


def in_per_user_only(package, directory):
    return any(d in PER_USER_ONLY_FOLDERS for d in ancestors(package, directory))


def component_directory(package, component):
    for row in rows(package, "Component"):
        if row["Component"] == component:
            return row["Directory_"]
    return ""


def is_advertised(package, shortcut):
    return shortcut["Target"] in {f["Feature"] for f in rows(package, "Feature")}


def registry_key_path(package, component, allowed_roots):
    """The complaint about a component whose key path must be a registry value of its own
    under one of the allowed roots (ICE38, ICE43), or None."""
    name = component["Component"]
    if not int(component["Attributes"] or 0) & REGISTRY_KEY_PATH:
        return f"{name}: its key path is a file or folder, not a registry value under HKCU"
    if not component["KeyPath"]:
        return f"{name}: its key path is null, not a registry value under HKCU"
    entry = [r for r in rows(package, "Registry") if r["Registry"] == component["KeyPath"]]
    if not entry:
        return f"{name}: its key path {component['KeyPath']} is no row of the Registry table"
    if entry[0]["Component_"] != name:
        return f"{name}: its key path {component['KeyPath']} belongs to {entry[0]['Component_']}"
    if entry[0]["Root"] not in allowed_roots:
        return (f"{name}: its key path {component['KeyPath']} is not under HKCU"
                f" (root {entry[0]['Root']})")
    return None


def valid_name(name, short, wildcard=False):
    forbidden = (NOT_IN_SHORT_NAMES if short else NOT_IN_NAMES) - (WILDCARDS if wildcard else set())
    if not name or any(c in forbidden for c in name):
        return False
    if not short:
        return True
    base, dot, extension = name.partition(".")
    return (1 <= len(base) <= 8 and len(extension) <= 3 and (not dot or extension)
            and "." not in extension)


def valid_filename(value, wildcard=False):
    """The Filename type: an 8.3 name, or SHORT|LONG with a valid 8.3 SHORT part."""
    short, bar, long = value.partition("|")
    return valid_name(short, True, wildcard) and (not bar or valid_name(long, False, wildcard))


def ice02(package):
    """A component's key path is a file or registry value of that component itself: a key
    path owned by another component would make the installer judge one by the other."""
    complaints = []
    for component in rows(package, "Component"):
        name, key = component["Component"], component["KeyPath"]
        if not key:
            continue
        registry = int(component["Attributes"] or 0) & REGISTRY_KEY_PATH
        table, column = ("Registry", "Registry") if registry else ("File", "File")
        owners = [r["Component_"] for r in rows(package, table) if r[column] == key]
        if not owners:
            complaints.append(f"{name}: its key path {key} is no row of the {table} table")
        elif owners[0] != name:
            complaints.append(f"{name}: its key path {key} is a {table} row of {owners[0]}")
    return complaints


def ice08(package):
    """No two components share a component code (GUID, in any letter case): a copied
    component would make the installer count the two as one."""
    complaints, seen = [], {}
    for component in rows(package, "Component"):
        code = component["ComponentId"].upper()
        if not code:
            continue
        if code in seen:
            complaints.append(f"{component['Component']}: its code {component['ComponentId']}"
                              f" is {seen[code]}'s too")
        else:
            seen[code] = component["Component"]
    return complaints


def ice03(package):
    """File and folder names are of the Filename type: SHORT|LONG where a name is not 8.3."""
    complaints = []
    for row in rows(package, "File"):
        if not valid_filename(row["FileName"]):
            complaints.append(f"File {row['File']}: '{row['FileName']}' is not SHORT|LONG")
    for row in rows(package, "Shortcut"):
        if not valid_filename(row["Name"]):
            complaints.append(f"Shortcut {row['Shortcut']}: '{row['Name']}' is not SHORT|LONG")
    for row in rows(package, "Directory"):
        # TARGET:SOURCE, each a Filename; '.' is the parent folder itself, and TARGETDIR's
        # SourceDir names the source root.
        for part in row["DefaultDir"].split(":"):
            if part != "." and not valid_filename(part) and row["Directory"] != "TARGETDIR":
                complaints.append(
                    f"Directory {row['Directory']}: '{row['DefaultDir']}' is not SHORT|LONG")
    for row in rows(package, "RemoveFile"):
        if row["FileName"] and not valid_filename(row["FileName"], wildcard=True):
            complaints.append(f"RemoveFile {row['FileKey']}: '{row['FileName']}' is not SHORT|LONG")
    return complaints


def ice18(package):
    """A component whose key path is its (empty) folder lists that folder in CreateFolder."""
    complaints = []
    for component in rows(package, "Component"):
        name, directory = component["Component"], component["Directory_"]
        if component["KeyPath"] or int(component["Attributes"] or 0) & REGISTRY_KEY_PATH:
            continue
        if any(f["Component_"] == name for f in rows(package, "File")):
            continue
        if any(r["Component_"] == name and r["DirProperty"] == directory
               for r in rows(package, "RemoveFile")):
            continue
        if not any(c["Component_"] == name and c["Directory_"] == directory
                   for c in rows(package, "CreateFolder")):
            complaints.append(
                f"{name}: its key path is the folder {directory}, not in CreateFolder")
    return complaints


def ice38(package):
    """A component installed into the user's profile has an HKCU registry value as key path."""
    return [complaint for component in rows(package, "Component")
            if in_profile(package, component["Directory_"])
            for complaint in [registry_key_path(package, component, {HKCU})] if complaint]


def ice43(package):
    """A component with non-advertised shortcuts has an HKCU registry value as key path."""
    with_shortcuts = {s["Component_"] for s in rows(package, "Shortcut")
                      if not is_advertised(package, s)}
    return [complaint for component in rows(package, "Component")
            if component["Component"] in with_shortcuts
            for complaint in [registry_key_path(package, component, {HKCU, EITHER_ROOT})]
            if complaint]


def _data_kinds(package, component):
    """What a component installs: 'user', 'machine' or 'either' for each of its registry
    values, files, non-advertised shortcuts and, if it has no key path, its folder; and the
    kind of its key path."""
    name, directory = component["Component"], component["Directory_"]

    def place(folder):
        return "user" if in_profile(package, folder) else "machine"

    def root(value):
        return {HKCU: "user", EITHER_ROOT: "either"}.get(value, "machine")

    kinds = [root(r["Root"]) for r in rows(package, "Registry") if r["Component_"] == name]
    kinds += [place(directory) for f in rows(package, "File") if f["Component_"] == name]
    kinds += [place(s["Directory_"]) for s in rows(package, "Shortcut")
              if s["Component_"] == name and not is_advertised(package, s)]
    if not component["KeyPath"]:
        key = place(directory)
        kinds.append(key)
    elif int(component["Attributes"] or 0) & REGISTRY_KEY_PATH:
        key = next((root(r["Root"]) for r in rows(package, "Registry")
                    if r["Registry"] == component["KeyPath"]), "machine")
    else:
        key = place(directory)
    return kinds, key


def ice57(package):
    """No component mixes per-user and per-machine data."""
    complaints = []
    for component in rows(package, "Component"):
        kinds, key = _data_kinds(package, component)
        name = component["Component"]
        if "user" in kinds and "machine" in kinds:
            complaints.append(f"{name}: has both per-user and per-machine data")
        elif "either" in kinds and key == "machine":
            complaints.append(f"{name}: has data that can be per-user and a per-machine key path")
        elif "user" in kinds and key != "user":
            complaints.append(f"{name}: has per-user data and a key path that is not per-user")
    return complaints


def ice64(package):
    """Every folder the package makes under the user's profile is removed again: a RemoveFile
    row without a file name, on uninstall."""
    complaints = []
    for row in rows(package, "Directory"):
        directory = row["Directory"]
        if directory in PROFILE_FOLDERS or not in_profile(package, directory):
            continue
        if not any(r["DirProperty"] == directory and not r["FileName"]
                   and int(r["InstallMode"] or 0) & REMOVE_ON_UNINSTALL
                   for r in rows(package, "RemoveFile")):
            complaints.append(
                f"{directory}: in the user's profile but not removed by the RemoveFile table")
    return complaints


def ice90(package):
    """A shortcut in the user's profile is not placed by a public (all upper-case) property,
    which a changed ALLUSERS would leave pointing elsewhere."""
    return [f"Shortcut {s['Shortcut']}: its folder {s['Directory_']} is a public property"
            " in the user's profile"
            for s in rows(package, "Shortcut")
            if s["Directory_"] == s["Directory_"].upper() and in_profile(package, s["Directory_"])]


def ice91(package):
    """No file or shortcut goes into a folder that stays per-user in a per-machine install."""
    complaints = [f"File {f['File']}: in the per-user folder"
                  f" {component_directory(package, f['Component_'])}"
                  for f in rows(package, "File")
                  if in_per_user_only(package, component_directory(package, f["Component_"]))]
    complaints += [f"Shortcut {s['Shortcut']}: in the per-user folder {s['Directory_']}"
                   for s in rows(package, "Shortcut") if in_per_user_only(package, s["Directory_"])]
    complaints += [f"IniFile {i['IniFile']}: in the per-user folder {i['DirProperty']}"
                   for i in rows(package, "IniFile") if in_per_user_only(package, i["DirProperty"])]
    return complaints


RULES = {"ICE02": ice02, "ICE03": ice03, "ICE08": ice08, "ICE18": ice18, "ICE38": ice38, "ICE43": ice43, "ICE57": ice57,
         "ICE64": ice64, "ICE90": ice90, "ICE91": ice91}


def parse_table(text):
    """An exported table: column names, column types, the table's name and keys, then rows."""
    lines = text.replace("\r\n", "\n").rstrip("\n").split("\n")
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t") + [""] * (len(columns) - len(line.split("\t")))))
            for line in lines[3:]]


def export_package(msi):
    tables = subprocess.run(["msiinfo", "tables", msi], check=True, capture_output=True,
                            text=True).stdout.split()
    package = {}
    # msiinfo writes the streams of a binary table into folders of the current one.
    with tempfile.TemporaryDirectory() as scratch:
        for table in tables:
            if table.startswith("_"):
                continue
            exported = subprocess.run(["msiinfo", "export", os.path.abspath(msi), table],
                                      check=True, capture_output=True, cwd=scratch).stdout
            package[table] = parse_table(exported.decode("utf-8"))
    return package


def main(msi):
    package = export_package(msi)
    failed = False
    for name, rule in RULES.items():
        complaints = rule(package)
        print(f"{name}: {'passes' if not complaints else 'FAILS'}")
        for complaint in complaints:
            print(f"  {complaint}")
        failed = failed or bool(complaints)
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: ice_rules.py PACKAGE.msi")
    sys.exit(main(sys.argv[1]))
