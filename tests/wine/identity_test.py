# The identity of Noctiva2.SCR as Windows and its screen-saver list read it:
# a 32-bit windowed program that needs only the system's own DLLs, its version
# block and title in Japanese (0x0411), the dialog's 16-colour head as the
# file's icon, and a manifest that declares it aware of each monitor's DPI.
#   identity_test.py BUILD_DIR SOURCE_DIR
import os
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree

import pefile

RT_ICON, RT_STRING, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 6, 14, 16, 24
JAPANESE = 0x0411
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll", "advapi32.dll"}

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def resources(pe, kind):
    """(id, language, bytes) of every resource of the kind, in the file's order."""
    found = []
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id != kind:
            continue
        for item in entry.directory.entries:
            for language in item.directory.entries:
                data = language.data.struct
                found.append((item.id, language.id,
                              pe.get_data(data.OffsetToData, data.Size)))
    return found


def label3_notice(source_dir):
    with open(f"{source_dir}/dialog/setform_layout.h", encoding="utf-8") as layout:
        text = layout.read()
    match = re.search(r"\{\{\s*600,\s*1800,\s*3390,\s*270\s*\},\s*\"([^\"]*)\"", text)
    return match.group(1) if match else None


def main():
    build_dir, source_dir = sys.argv[1], sys.argv[2]
    pe = pefile.PE(f"{build_dir}/Noctiva2.SCR")

    check(pe.FILE_HEADER.Machine == pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_I386"], "machine i386")
    check(pe.OPTIONAL_HEADER.Subsystem == pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"],
          "windowed (GUI) subsystem")
    check(not pe.FILE_HEADER.IMAGE_FILE_DLL, "a program, not a DLL")
    # The same bytes from every build: no link time and no build folder inside.
    check(pe.FILE_HEADER.TimeDateStamp == 0, "no time stamp in the file header")
    for folder in (build_dir, source_dir):
        check(os.path.abspath(folder).encode() not in pe.__data__, f"{folder} not named in the file")
    dlls = {entry.dll.decode().lower() for entry in pe.DIRECTORY_ENTRY_IMPORT}
    check(dlls <= SYSTEM_DLLS, f"imports only system DLLs, not {sorted(dlls - SYSTEM_DLLS)}")
    check({"kernel32.dll", "user32.dll", "gdi32.dll"} <= dlls, f"imports the system's DLLs: {dlls}")

    fixed = pe.VS_FIXEDFILEINFO[0]
    check((fixed.FileVersionMS, fixed.FileVersionLS) == (0x20000, 0), "file version 2.0.0.0")
    check((fixed.ProductVersionMS, fixed.ProductVersionLS) == (0x20000, 0),
          "product version 2.0.0.0")
    check(fixed.FileType == 1, "file type application")
    check(fixed.FileOS == 4, "operating system 32-bit Windows")

    tables, translations = [], []
    for info in pe.FileInfo:
        for entry in info:
            for table in getattr(entry, "StringTable", []):
                tables.append((table.LangID, table.entries))
            for var in getattr(entry, "Var", []):
                translations.append(var.entry.get(b"Translation"))
    check([language for language, _ in tables] == [b"041104B0"], "one string table 041104B0")
    strings = tables[0][1] if tables else {}
    expected = {
        "CompanyName": "Noctiva Project",
        "FileVersion": "2.00",
        "InternalName": "Noctiva2",
        "LegalCopyright": label3_notice(source_dir),
        "OriginalFilename": "Noctiva2.SCR",
        "ProductName": "Noctivaスクリーンセーバー2.0",
        "ProductVersion": "2.00",
    }
    actual = {key.decode(): value.decode("utf-8") for key, value in strings.items()}
    check(actual == expected, f"version strings {actual}")
    check(translations == ["0x0411 0x04b0"], f"translation 0x0411, 1200: {translations}")

    # String 1 is the first of block 1: a 16-bit length, then UTF-16 text.
    blocks = {item: data for item, language, data in resources(pe, RT_STRING)}
    title = None
    if 1 in blocks:
        block = blocks[1]
        first = struct.unpack_from("<H", block, 0)[0] * 2
        skipped = 2 + first  # string 0
        length = struct.unpack_from("<H", block, skipped)[0]
        title = block[skipped + 2:skipped + 2 + 2 * length].decode("utf-16-le")
    check(title == "SCRNSAVE:Noctiva2", f"string 1 is the title: {title!r}")

    for kind in (RT_ICON, RT_STRING, RT_GROUP_ICON, RT_VERSION):
        languages = {language for _, language, _ in resources(pe, kind)}
        check(languages == {JAPANESE}, f"resources of type {kind} in Japanese: {languages}")

    groups = resources(pe, RT_GROUP_ICON)
    check(len(groups) == 2, f"two icon groups, the file's and the window's: {len(groups)}")
    if groups:
        group = groups[0][2]
        count = struct.unpack_from("<H", group, 4)[0]
        width, height, colours, _, planes, bits, _, icon_id = struct.unpack_from(
            "<BBBBHHIH", group, 6)
        check((count, width, height, colours, bits) == (1, 32, 32, 16, 4),
              f"first icon group: one 32 x 32 image of 16 colours at 4 bits")
        icons = {item: data for item, _, data in resources(pe, RT_ICON)}
        image = icons.get(icon_id, b"")
        check(len(image) >= 40 and struct.unpack_from("<iiHH", image, 4) == (32, 64, 1, 4),
              "the file's icon image is 32 x 32 at 4 bits")
        with open(f"{source_dir}/pictures/icons/app.bmp", "rb") as painted:
            bmp = painted.read()
        check(image[40:40 + 64 + 512] == bmp[54:54 + 64 + 512],
              "the file's icon is the painter's app.bmp")

    # The process's manifest (resource 1): per-monitor DPI awareness, version 2
    # where the system offers it, the older forms after it.
    manifests = {item: data for item, _, data in resources(pe, RT_MANIFEST)}
    settings = {}
    try:
        for element in ElementTree.fromstring(manifests.get(1, b"")).iter():
            settings[element.tag.rsplit("}", 1)[-1]] = (element.text or "").strip()
    except ElementTree.ParseError as error:
        check(False, f"manifest 1 is well-formed XML: {error}")
    check(settings.get("dpiAwareness") == "PerMonitorV2, PerMonitor",
          f"manifest declares dpiAwareness PerMonitorV2, PerMonitor: {settings.get('dpiAwareness')!r}")
    check(settings.get("dpiAware") == "true/pm",
          f"manifest declares dpiAware true/pm: {settings.get('dpiAware')!r}")

    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    if not failures:
        print("PASS")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
