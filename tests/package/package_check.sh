#!/usr/bin/env bash
# The Debian package made from this build tree, as apt would install it:
#   package_check.sh BUILD_DIR SOURCE_DIR WORK_DIR VERSION
# CPack makes the package from the tree the tests run in (the programs the
# other tests built; no second build), then: its control fields (name,
# version, architecture, a dependency for every library the programs
# link), the files a desktop install needs, lintian without an error, the
# AppStream metadata valid with the desktop entry, and the programs run from
# the files unpacked into a folder (dpkg-deb -x: the same files dpkg
# installs, without root).
set -u
build=$1 source=$2 work=$3 version=$4
status=0

# shellcheck source=../desktop/check_helpers.sh
. "$source/tests/desktop/check_helpers.sh"

rm -rf "$work"
mkdir -p "$work"
# gzip: quicker than the release package's xz, and the same files.
if ! (cd "$build" && cpack -G DEB -B "$work" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$work/cpack.log" 2>&1); then
  cat "$work/cpack.log"; exit 1
fi
rm -rf "$work/_CPack_Packages"  # the staged copy of every file
arch=$(dpkg --print-architecture)
deb=$work/tessaline_${version}_${arch}.deb
[ -f "$deb" ] || { fail "no $(basename "$deb") among: $(ls "$work")"; exit 1; }

# The control fields.
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tessaline ] || fail "Package is \"$(field Package)\""
[ "$(field Version)" = "$version" ] || fail "Version is \"$(field Version)\", not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is \"$(field Architecture)\""
[ "$(field Section)" = graphics ] || fail "Section is \"$(field Section)\""
dpkg-deb --info "$deb" | grep -q '^ Description: .\+' || fail "no description"

root=$work/root
mkdir -p "$root"
dpkg-deb -x "$deb" "$root" || { fail "dpkg-deb -x failed"; exit 1; }

# Every library the programs link comes from a package that Depends names
# (dpkg-shlibdeps at work), and no dependency stands without a version.
depends=$(field Depends)
# The package names in Depends, one a line.
names=$(sed 's/, */\n/g' <<<"$depends" | sed 's/[ (].*//')
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for library in $(objdump -p "$root"/usr/bin/* | awk '/NEEDED/ {print $2}' | sort -u); do
  owner=$(dpkg -S "*/$multiarch/$library" 2>/dev/null | head -n 1 | cut -d: -f1)
  [ -n "$owner" ] || { fail "no package holds $library"; continue; }
  grep -Fqx "$owner" <<<"$names" || fail "the programs link $library of $owner, not in Depends: $depends"
done
grep -Eq '(^|, )libc6 \(>= ' <<<"$depends" || fail "Depends has no versioned libc6: $depends"

# What a desktop install holds.
id=org.tessaline.tessaline
for f in usr/bin/tessaline usr/bin/tessaline-cli \
    usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
    usr/share/mime/packages/tessaline.xml usr/share/icons/hicolor/scalable/apps/tessaline.svg \
    usr/share/icons/hicolor/scalable/mimetypes/application-x-tessaline-layout.svg \
    usr/share/man/man1/tessaline.1.gz usr/share/man/man1/tessaline-cli.1.gz \
    usr/share/doc/tessaline/copyright usr/share/doc/tessaline/changelog.gz \
    usr/share/tessaline/help/index.htm "usr/share/tessaline/Templates/Contact Sheet A4.qlt" \
    "usr/share/tessaline/Templates/Contact Sheet Letter.qlt" \
    "usr/share/tessaline/icc/sRGB Color Space Profile.ICM" usr/share/tessaline/LabLab/OX_sRGB; do
  expect_file "$root/$f"
done
grep -qx 'Exec=/usr/bin/tessaline %f' "$root/usr/share/applications/$id.desktop" ||
  fail "the desktop entry does not start /usr/bin/tessaline"
# The changelog's newest entry is this version.
zcat "$root/usr/share/doc/tessaline/changelog.gz" | head -n 1 | grep -q "^tessaline ($version) " ||
  fail "the changelog's newest entry is not $version"

# lintian: no error (warnings and notes are shown).
if ! out=$(lintian --fail-on error "$deb" 2>&1); then fail "lintian: $out"; fi
grep -E '^[EW]: ' <<<"$out"

out=$(appstreamcli validate-tree --pedantic --no-net --no-color "$root/usr" 2>&1) ||
  fail "appstreamcli validate-tree: $out"

# The programs from the unpacked files, in a private home: they find their
# data beside them.
private_home
bin=$root/usr/bin
data=$root/usr/share/tessaline
expect_output "tessaline --version" "^tessaline $version\$" "$bin/tessaline" --version
expect_output "the package's data folder" "Data folder: $data\$" "$bin/tessaline" --version
expect_output "tessaline-cli info of a sample" "Maker +: Lumen Optics" \
  "$bin/tessaline-cli" info "$source/resources/samples/harbour_landscape.jpg"
expect_output "the packaged profiles" "Application profiles: all present" "$bin/tessaline-cli" profiles
expect_output "a stock template drawn" "" \
  "$bin/tessaline-cli" render "$data/Templates/Contact Sheet A4.qlt" -o "$work/template.pdf"
expect_output "its page" "Page size: +595(\.[0-9]+)? x 842(\.[0-9]+)? pts \(A4\)" pdfinfo "$work/template.pdf"
expect_output "a contact sheet of the samples" "15 images on 1 page" \
  "$bin/tessaline-cli" layout --template "Contact Sheet A4" -o "$work/sheet.qlf" "$source/resources/samples"
expect_output "the contact sheet drawn" "" "$bin/tessaline-cli" render "$work/sheet.qlf" --png "$work/sheet" --zoom 25
expect_output "its picture" "PNG image data" file "$work/sheet-1.png"

# A passed check leaves no copy of the programs behind; a failed one keeps
# the package and its files to look at.
[ $status -eq 0 ] && rm -rf "$deb" "$root" && echo "package: passed"
exit $status
