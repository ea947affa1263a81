#!/usr/bin/env python3
"""Writes a release's downloads into one folder, the same bytes on every run of
the same commit: the Debian packages as built (noctiva2 and noctiva2-settings
for amd64, arm64 and armhf), the Windows zip, the web page as built,
the source tarball and SHA256SUMS over the rest.

  release_files.py --source ROOT --deb FILE [--deb FILE...] --scr FILE
                   --page FILE --dist DIR

Every time stamp is the last commit's; archive members are sorted and owned by
nobody in particular, so that only the content tells two runs apart.
"""
import argparse
import gzip
import hashlib
import io
import os
import re
import subprocess
import sys
import tempfile
import time
import zipfile

PROGRAM = "release_files"
# The Debian packages a release holds, and the architectures of each.
PACKAGES = {
    "noctiva2": ("amd64", "arm64", "armhf"),
    "noctiva2-settings": ("amd64", "arm64", "armhf"),
}


class ReleaseError(Exception):
    pass


def project_version(source):
    with open(os.path.join(source, "CMakeLists.txt"), encoding="utf-8") as lists:
        found = re.search(r"project\(\s*noctiva2\s+VERSION\s+([0-9.]+)", lists.read())
    if not found:
        raise ReleaseError("no project version in CMakeLists.txt")
    return found.group(1)


def git(source, *arguments):
    result = subprocess.run(["git", "-C", source, *arguments], capture_output=True)
    if result.returncode != 0:
        message = result.stderr.decode(errors="replace").strip().splitlines()
        raise ReleaseError(f"git {arguments[0]}: {message[-1] if message else 'failed'}")
    return result.stdout


def commit_time(source):
    return int(git(source, "log", "-1", "--format=%ct", "HEAD").decode().strip())


def windows_text(path, version):
    """A text file for Windows users: CRLF line ends, the version filled in."""
    with open(path, encoding="utf-8") as text:
        lines = text.read().replace("@VERSION@", version).splitlines()
    return ("\r\n".join(lines) + "\r\n").encode("utf-8")


def windows_zip(scr, source, version, stamp):
    with open(scr, "rb") as saver:
        members = {
            "LICENSE.txt": windows_text(os.path.join(source, "LICENSE"), version),
            "Noctiva2.SCR": saver.read(),
            "README.txt": windows_text(
                os.path.join(source, "packaging", "windows", "README.txt"), version
            ),
        }
    # Zip time stamps are local times without a zone, begin in 1980 and count
    # seconds in twos.
    when = time.gmtime(max(stamp, 315532800) // 2 * 2)[:6]
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as archive:
        for name in sorted(members):
            info = zipfile.ZipInfo(name, date_time=when)
            info.compress_type = zipfile.ZIP_DEFLATED
            # Unix modes, so that unzip on Linux or macOS gives files anyone
            # may read (rw-r--r--) rather than its owner alone.
            info.create_system = 3
            info.external_attr = 0o100644 << 16
            archive.writestr(info, members[name], compresslevel=9)
    return out.getvalue()


def source_tarball(source, version):
    """The committed tree under noctiva2-VERSION/: git's own tar is already
    sorted, owned by root and stamped with the commit's time."""
    tar = git(source, "archive", "--format=tar", f"--prefix=noctiva2-{version}/", "HEAD")
    out = io.BytesIO()
    with gzip.GzipFile(filename="", mode="wb", fileobj=out, compresslevel=9, mtime=0) as packed:
        packed.write(tar)
    return out.getvalue()


def write_whole(path, data):
    """Writes through a temporary name beside the file, so that a file of that
    name is always whole."""
    folder = os.path.dirname(path)
    handle, temporary = tempfile.mkstemp(dir=folder, prefix=".release-")
    try:
        with os.fdopen(handle, "wb") as out:
            out.write(data)
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        if os.path.exists(temporary):
            os.unlink(temporary)
        raise


def package_fields(deb):
    """The Package and Architecture fields of a Debian package, as dpkg-deb
    reads them."""
    result = subprocess.run(
        ["dpkg-deb", "--show", "--showformat=${Package} ${Architecture}", deb],
        capture_output=True,
    )
    if result.returncode != 0:
        message = result.stderr.decode(errors="replace").strip().splitlines()
        raise ReleaseError(f"{deb}: {message[-1] if message else 'not a Debian package'}")
    return tuple(result.stdout.decode().split())


def expected_packages():
    return ", ".join(f"{package} for {'/'.join(arches)}" for package, arches in PACKAGES.items())


def packages_by_name(debs, version):
    """The packages by their download names, each of PACKAGES for each of its
    architectures, each holding what its name says."""
    named = {}
    names = "|".join(map(re.escape, PACKAGES))
    pattern = re.compile(rf"({names})_{re.escape(version)}-1_([a-z0-9]+)\.deb")
    for deb in debs:
        name = os.path.basename(deb)
        found = pattern.fullmatch(name)
        if not found or found.group(2) not in PACKAGES[found.group(1)]:
            raise ReleaseError(
                f"{deb}: a package should be named PACKAGE_{version}-1_ARCH.deb, one of "
                + expected_packages()
            )
        if name in named:
            raise ReleaseError(f"{deb}: a second {found.group(1)} for {found.group(2)}")
        named[name] = (deb, found.group(1), found.group(2))
    missing = [
        f"{package} for {arch}"
        for package, arches in PACKAGES.items()
        for arch in arches
        if f"{package}_{version}-1_{arch}.deb" not in named
    ]
    if missing:
        raise ReleaseError(f"no package {', '.join(missing)}")
    for deb, package, arch in named.values():
        if not os.path.isfile(deb):
            raise ReleaseError(f"{deb}: no such file")
        held = package_fields(deb)
        if held != (package, arch):
            raise ReleaseError(
                f"{deb}: the package is {' for '.join(held) or 'nothing'}, not {package} for {arch}"
            )
    return {name: deb for name, (deb, package, arch) in named.items()}


def make_release(source, debs, scr, page, dist):
    version = project_version(source)
    stamp = commit_time(source)
    packages = packages_by_name(debs, version)
    for given in (scr, page):
        if not os.path.isfile(given):
            raise ReleaseError(f"{given}: no such file")
    files = {}
    for name, deb in packages.items():
        with open(deb, "rb") as package:
            files[name] = package.read()
    with open(page, "rb") as web_page:
        files[f"noctiva2-{version}.html"] = web_page.read()
    files[f"noctiva2-{version}-windows.zip"] = windows_zip(scr, source, version, stamp)
    files[f"noctiva2-{version}.tar.gz"] = source_tarball(source, version)
    os.makedirs(dist, exist_ok=True)
    sums = ""
    for name in sorted(files):
        write_whole(os.path.join(dist, name), files[name])
        sums += f"{hashlib.sha256(files[name]).hexdigest()}  {name}\n"
    write_whole(os.path.join(dist, "SHA256SUMS"), sums.encode())
    return sorted(files) + ["SHA256SUMS"]


def main():
    parser = argparse.ArgumentParser(prog=PROGRAM, description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True, help="the checkout released")
    parser.add_argument(
        "--deb",
        required=True,
        action="append",
        help="a Debian package built from it: " + expected_packages(),
    )
    parser.add_argument("--scr", required=True, help="the Windows saver built from it")
    parser.add_argument("--page", required=True, help="the web page built from it")
    parser.add_argument("--dist", required=True, help="the folder to write to")
    options = parser.parse_args()
    try:
        for name in make_release(
            options.source, options.deb, options.scr, options.page, options.dist
        ):
            print(os.path.join(options.dist, name))
    except (ReleaseError, OSError) as error:
        print(f"{PROGRAM}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
