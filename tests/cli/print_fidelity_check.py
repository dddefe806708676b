#!/usr/bin/env python3
"""Prints look like the picture: camera JPEGs laid out by the application
default layout and by each stock template, rendered with
`tessaline-cli render`, must reach the PDF with the colours of the same
picture through its plain source profile (the file's own profile, else
sRGB) to the same output.

The PDF's images are taken out with poppler (`pdfimages`), the source is
decoded with libjpeg (PIL) and converted with LittleCMS (PIL's ImageCms);
both go to Lab through LittleCMS and are compared in CIEDE2000, per
picture: mean at most 2.0, 95th percentile at most 5.0. Both sides are
reduced to the same small size by area averaging first, so that the
program's resampling to printer pixels does not count as a colour change.

Beside the real pictures the test makes its own: an under-exposed picture
(levels 0-140) that capture data may lift by 25 levels per channel at
most, and a saturated Adobe RGB green that must print as Adobe RGB, whether
the file says so with the Exif interoperability index "R03" or with an
embedded profile.

    print_fidelity_check.py CLI SAMPLES WORK [--templates DIR] [--table FILE] [--no-bounds]

--table writes the per-picture figures as a Markdown table; --no-bounds
only measures (for figures of a build that does not meet them)."""
import io
import math
import os
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

from PIL import Image, ImageChops, ImageCms, ImageStat

MEAN_BOUND, P95_BOUND = 2.0, 5.0
LEVEL_BOUND = 25
GREEN_BOUND = 3.0
# An Adobe RGB green that still fits the sRGB output, where reading it as
# sRGB instead misses by well over the bound.
GREEN = (80, 160, 60)
COMPARE_SIDE = 32   # both pictures are compared at most this many pixels long
RENDER_DPI = "150"  # low, as the bounds are about colour, not detail
# One stock template of each way of placing pictures (cells that fit, cells
# that crop, cards, a banner): the other stock templates place them the same
# ways, and printing every one would take minutes.
FIDELITY_TEMPLATES = ("Banner Roll 210 mm.qlt", "Cards 2-up A4.qlt", "Cards 4-up A4.qlt",
                      "Contact Sheet A4.qlt", "Contact Sheet Letter.qlt", "Proof A4.qlt")
SRGB = ImageCms.createProfile("sRGB")
LAB = ImageCms.createProfile("LAB", 6504)
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(*args):
    done = subprocess.run(list(args), capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(args)}: status {done.returncode}\n{done.stdout}{done.stderr}")
    return done.stdout


# --- colour ----------------------------------------------------------------

def lab_of(rgb):
    """CIELAB of an sRGB picture's pixels, through LittleCMS (PIL's 8-bit
    Lab: L in 255ths of 100, a and b offset by 128)."""
    lab = ImageCms.applyTransform(rgb, ImageCms.buildTransform(SRGB, LAB, "RGB", "LAB"))
    return [(l * 100.0 / 255.0, a - 128.0, b - 128.0) for l, a, b in lab.getdata()]


def delta_e2000(p, q):
    l1, a1, b1 = p
    l2, a2, b2 = q
    c1, c2 = math.hypot(a1, b1), math.hypot(a2, b2)
    c_bar7 = ((c1 + c2) / 2) ** 7
    g = 0.5 * (1 - math.sqrt(c_bar7 / (c_bar7 + 25.0 ** 7)))
    a1p, a2p = (1 + g) * a1, (1 + g) * a2
    c1p, c2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1p = math.degrees(math.atan2(b1, a1p)) % 360 if c1p else 0.0
    h2p = math.degrees(math.atan2(b2, a2p)) % 360 if c2p else 0.0
    dl, dc = l2 - l1, c2p - c1p
    if c1p * c2p == 0:
        dh = 0.0
    else:
        dh = h2p - h1p
        if dh > 180:
            dh -= 360
        elif dh < -180:
            dh += 360
    dhh = 2 * math.sqrt(c1p * c2p) * math.sin(math.radians(dh) / 2)
    l_bar, c_bar = (l1 + l2) / 2, (c1p + c2p) / 2
    if c1p * c2p == 0:
        h_bar = h1p + h2p
    elif abs(h1p - h2p) <= 180:
        h_bar = (h1p + h2p) / 2
    else:
        h_bar = (h1p + h2p + 360) / 2 if h1p + h2p < 360 else (h1p + h2p - 360) / 2
    t = (1 - 0.17 * math.cos(math.radians(h_bar - 30)) + 0.24 * math.cos(math.radians(2 * h_bar))
         + 0.32 * math.cos(math.radians(3 * h_bar + 6)) - 0.20 * math.cos(math.radians(4 * h_bar - 63)))
    d_theta = 30 * math.exp(-(((h_bar - 275) / 25) ** 2))
    c_bar7 = c_bar ** 7
    rc = 2 * math.sqrt(c_bar7 / (c_bar7 + 25.0 ** 7))
    sl = 1 + 0.015 * (l_bar - 50) ** 2 / math.sqrt(20 + (l_bar - 50) ** 2)
    sc = 1 + 0.045 * c_bar
    sh = 1 + 0.015 * c_bar * t
    rt = -math.sin(math.radians(2 * d_theta)) * rc
    return math.sqrt((dl / sl) ** 2 + (dc / sc) ** 2 + (dhh / sh) ** 2 + rt * (dc / sc) * (dhh / sh))


def delta_e_figures(printed, expected):
    """Mean and 95th percentile of CIEDE2000 between two equal-sized pictures."""
    d = sorted(delta_e2000(p, q) for p, q in zip(lab_of(printed), lab_of(expected)))
    return sum(d) / len(d), d[min(len(d) - 1, int(0.95 * len(d)))]


# --- the picture through its plain source profile --------------------------

def adobe_profile():
    shared = os.environ.get("TL_SHARED_DIR", "")
    path = os.path.join(shared, "corpus", "icc", "AdobeCompat-v2.icc")
    return ImageCms.ImageCmsProfile(path) if os.path.isfile(path) else None


def states_adobe_rgb(path):
    """Whether the file's Exif interoperability index is "R03"."""
    exif = Image.open(path).getexif()
    try:
        exif.get_ifd(0x8769)  # the Exif directory first: the interoperability one hangs from it
        interop = exif.get_ifd(0xA005)
    except (KeyError, ValueError, OSError, SyntaxError):
        return False
    return str(interop.get(1, "")).strip("\0") == "R03"


def expected_rgb(path):
    """The source decoded by libjpeg, converted from its plain source
    profile (own profile, Adobe RGB for "R03", else sRGB) to sRGB."""
    picture = Image.open(path)
    picture.load()
    icc = picture.info.get("icc_profile")
    rgb = picture.convert("RGB")
    source = None
    if icc:
        try:
            source = ImageCms.ImageCmsProfile(io.BytesIO(icc))
            if source.profile.xcolor_space.strip() != "RGB":
                source = None
        except (OSError, ImageCms.PyCMSError):
            source = None
    if source is None and states_adobe_rgb(path):
        source = adobe_profile()
    # Reduced first (area average, a few times the compared size): the
    # comparison is about colour, and turns and crops stay cheap.
    scale = min(1.0, 4 * COMPARE_SIDE / max(rgb.size))
    rgb = rgb.resize((max(1, round(rgb.size[0] * scale)), max(1, round(rgb.size[1] * scale))), Image.BOX)
    if source is None:
        return rgb
    intent = ImageCms.getDefaultIntent(source)
    return ImageCms.profileToProfile(rgb, source, SRGB, renderingIntent=intent if intent < 4 else 0)


def shapes(picture):
    """The picture in each of its eight turns and mirrors."""
    turns = [picture, picture.transpose(Image.ROTATE_90), picture.transpose(Image.ROTATE_180),
             picture.transpose(Image.ROTATE_270)]
    return turns + [t.transpose(Image.FLIP_LEFT_RIGHT) for t in turns]


def crops(picture, aspect, steps=9):
    """The parts of `picture` with the given width : height, from one end to
    the other (cells that crop to fill may take any part)."""
    w, h = picture.size
    if abs(w / h - aspect) < 0.01:
        return [picture]
    if w / h > aspect:
        nw = max(1, round(h * aspect))
        return [picture.crop((x, 0, x + nw, h)) for x in sorted({(w - nw) * i // (steps - 1) for i in range(steps)})]
    nh = max(1, round(w / aspect))
    return [picture.crop((0, y, w, y + nh)) for y in sorted({(h - nh) * i // (steps - 1) for i in range(steps)})]


def compare_size(size):
    """At most COMPARE_SIDE long, and blocks of at least 4 x 4 printed
    pixels: small prints are JPEG blocks and a pixel of registration."""
    w, h = size
    scale = min(0.25, COMPARE_SIDE / max(w, h))
    return max(1, round(w * scale)), max(1, round(h * scale))


def measure(printed, expected):
    """(mean, p95) of the printed picture against the expected one, in the
    turn and crop of the expected picture that the layout gave it: the one
    that comes closest on a thumbnail (geometry only; the colours are
    compared afterwards)."""
    printed = printed.convert("RGB")
    aspect = printed.size[0] / printed.size[1]
    thumb = (max(1, round(16 * min(1.0, aspect))), max(1, round(16 * min(1.0, 1 / aspect))))
    small = printed.resize(thumb, Image.BOX)
    candidates = [part for shape in shapes(expected) for part in crops(shape, aspect)]
    best = min(candidates, key=lambda part: sum(ImageStat.Stat(ImageChops.difference(
        small, part.resize(thumb, Image.BOX))).mean))
    size = compare_size(printed.size)
    return delta_e_figures(printed.resize(size, Image.BOX), best.resize(size, Image.BOX))


# --- layouts and their PDFs ------------------------------------------------

def pdf_images(pdf, prefix):
    """The images of a PDF, in drawing order, as PIL pictures (masks left out)."""
    listing = run("pdfimages", "-list", pdf).splitlines()[2:]
    run("pdfimages", "-png", pdf, prefix)
    pictures = []
    for number, line in enumerate(listing):
        if line.split()[2] == "image":
            pictures.append(Image.open(f"{prefix}-{number:03d}.png"))
    return pictures


def layout_files(qlf):
    """The image files of a layout, in the order of its objects."""
    root = ET.parse(qlf).getroot()
    objects = root.find("object")
    return [] if objects is None else [e.find("File").text.strip('"') for e in objects if e.tag == "image"]


def print_layout(cli, work, name, template, pictures, edit=None):
    """Lays the pictures out, optionally edits the layout file, renders it;
    returns {file name: printed picture}."""
    qlf, pdf = os.path.join(work, name + ".qlf"), os.path.join(work, name + ".pdf")
    run(cli, "layout", *(["--template", template] if template else []), "-o", qlf, *pictures)
    if edit:
        tree = ET.parse(qlf)
        for element in tree.getroot().find("object"):
            if element.tag == "image":
                edit(element)
        tree.write(qlf, encoding="UTF-8", xml_declaration=True)
    run(cli, "render", qlf, "-o", pdf, "--dpi", RENDER_DPI)
    files = layout_files(qlf)
    printed = pdf_images(pdf, os.path.join(work, name))
    if len(files) == len(printed):
        return dict(zip(files, printed))
    # A picture across a page break is drawn on both pages: one at a time.
    check(len(pictures) > 1, f"{name}: {len(files)} images laid out, {len(printed)} in the PDF")
    result = {}
    for number, picture in enumerate(pictures if len(pictures) > 1 else []):
        result.update(print_layout(cli, work, f"{name}-{number}", template, [picture], edit))
    return result


def set_element(element, tag, text):
    child = element.find(tag)
    if child is None:
        child = ET.SubElement(element, tag)
    child.text = text


def install_adobe_profile():
    """The corpus's Adobe RGB profile among the user's profiles, for the
    plain path of files that state Adobe RGB; its description, or None."""
    profile = adobe_profile()
    data = os.environ.get("XDG_DATA_HOME")
    if profile is None or not data:
        return None
    os.makedirs(os.path.join(data, "icc"), exist_ok=True)
    shared = os.path.join(os.environ["TL_SHARED_DIR"], "corpus", "icc", "AdobeCompat-v2.icc")
    with open(shared, "rb") as f, open(os.path.join(data, "icc", "AdobeCompat-v2.icc"), "wb") as out:
        out.write(f.read())
    return profile.profile.profile_description


def plain_source(adobe_files, adobe_description):
    """Sets an image element to its plain source profile: the file's own
    profile when it has one, Adobe RGB for a file whose Exif says so, else
    the layout's source profile."""
    def edit(element):
        set_element(element, "ImageSrcManagementMode", "RGB Profile")
        set_element(element, "ImageSrcUseEmbedProfile", "true")
        if element.find("File").text.strip('"') in adobe_files and adobe_description:
            set_element(element, "ImageSrcProfile", f'"{adobe_description}"')
    return edit


# --- pictures made by the test ---------------------------------------------

def exif_block(shorts, interop=None, version=b"0230"):
    """An APP1 Exif body: IFD0 with the Exif pointer; the Exif directory with
    the version, the given SHORT tags and optionally an interoperability
    directory holding `interop`."""
    entries = [(36864, 7, 4, version)] + [(tag, 3, 1, struct.pack("<HH", v, 0)) for tag, v in sorted(shorts)]
    if interop:
        entries.append((40965, 4, 1, None))
    entries.sort(key=lambda e: e[0])
    ifd0_at, exif_at = 8, 8 + 2 + 12 + 4
    interop_at = exif_at + 2 + 12 * len(entries) + 4
    out = bytearray(b"II*\0" + struct.pack("<I", ifd0_at))
    out += struct.pack("<H", 1) + struct.pack("<HHII", 34665, 4, 1, exif_at) + struct.pack("<I", 0)
    out += struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        if value is None:
            value = struct.pack("<I", interop_at)
        out += struct.pack("<HHI", tag, kind, count) + value
    out += struct.pack("<I", 0)
    if interop:
        out += struct.pack("<H", 1) + struct.pack("<HHI", 1, 2, 4) + interop.encode()[:3] + b"\0"
        out += struct.pack("<I", 0)
    return b"Exif\0\0" + bytes(out)


def capture_record(black, white, measured):
    return b"VDXINFO\0" + struct.pack(">HHBBBBH", 1, 0, black, white, 0, 0, 1 if measured else 0)


def save_jpeg(path, picture, exif=None, icc=None, app5=None):
    options = {"quality": 95, "subsampling": 0}
    if exif:
        options["exif"] = exif
    if icc:
        options["icc_profile"] = icc
    picture.save(path, "JPEG", **options)
    if app5:
        data = open(path, "rb").read()
        segment = b"\xff\xe5" + struct.pack(">H", len(app5) + 2) + app5
        open(path, "wb").write(data[:2] + segment + data[2:])


def dark_picture():
    """Under-exposed: every channel within 0..140, with some colour."""
    picture = Image.new("RGB", (192, 128))
    pixels = picture.load()
    for y in range(128):
        for x in range(192):
            pixels[x, y] = (x * 140 // 191, y * 140 // 127, (x + y) * 140 // 318)
    return picture


def green_picture():
    """A saturated green patch on a gray ground."""
    picture = Image.new("RGB", (96, 64), (128, 128, 128))
    picture.paste(GREEN, (24, 16, 72, 48))
    return picture


# --- the checks ------------------------------------------------------------

def camera_pictures(samples):
    pictures = []
    shared = os.environ.get("TL_SHARED_DIR", "")
    corpus = os.path.join(shared, "corpus", "jpeg")
    if os.path.isdir(corpus):
        for folder in ("camera", "orientation"):
            pictures += sorted(os.path.join(corpus, folder, f) for f in os.listdir(os.path.join(corpus, folder))
                               if f.endswith(".jpg"))
    else:
        print("shared corpus not found (TL_SHARED_DIR): bundled samples only")
    pictures += sorted(os.path.join(samples, f) for f in os.listdir(samples) if f.endswith(".jpg"))
    return [p for p in pictures if Image.open(p).mode == "RGB"]


def fidelity(cli, samples, work, templates, bounds):
    pictures = camera_pictures(samples)
    expected = {os.path.basename(p): expected_rgb(p) for p in pictures}
    layouts = [("default layout", None)] + [
        (t[:-4], os.path.join(templates, t)) for t in FIDELITY_TEMPLATES]
    adobe_description = install_adobe_profile()
    adobe_files = {os.path.basename(p) for p in pictures if states_adobe_rgb(p)}
    rows = {}
    for number, (name, template) in enumerate(layouts):
        printed = print_layout(cli, work, f"layout{number}", template, pictures)
        # Cells that crop to fill take a part of the picture the test cannot
        # place to the pixel: there the same layout with every picture on
        # its plain source profile is the reference.
        reference = expected
        if template and "<ImageSizeImageOption>Off<" not in open(template, encoding="utf-8").read():
            reference = print_layout(cli, work, f"layout{number}-plain", template, pictures,
                                     plain_source(adobe_files, adobe_description))
        for file, picture in printed.items():
            if file not in reference:
                check(False, f"{name}: {file}: no reference print")
                continue
            mean, p95 = measure(picture, reference[file].convert("RGB"))
            rows.setdefault(file, {})[name] = (mean, p95)
            if bounds:
                check(mean <= MEAN_BOUND and p95 <= P95_BOUND,
                      f"{name}: {file}: mean dE2000 {mean:.2f}, 95th percentile {p95:.2f}")
    return [name for name, _ in layouts], rows


def under_exposed(cli, work, bounds):
    """Capture data may lift a dark picture, never by more than the bound."""
    dark = dark_picture()
    cases = [
        ("sRGB Exif only", exif_block([(40961, 1)]), None, None),
        ("Exif night scene", exif_block([(40961, 1), (41990, 3)]), None, None),
        ("capture record with measured levels", exif_block([(40961, 1)]), capture_record(0, 140, True), None),
        ("automatic tuning", exif_block([(40961, 1)]), None, "Auto"),
    ]
    results = []
    for number, (name, exif, record, tuning) in enumerate(cases):
        path = os.path.join(work, f"dark{number}.jpg")
        save_jpeg(path, dark, exif=exif, app5=record)
        edit = (lambda e, t=tuning: set_element(e, "ColorTuneMode", t)) if tuning else None
        printed = print_layout(cli, work, f"dark{number}", None, [path], edit)
        picture = printed.get(os.path.basename(path))
        if picture is None:
            check(False, f"under-exposed, {name}: not printed")
            continue
        size = compare_size(picture.size)
        got = picture.convert("RGB").resize(size, Image.BOX)
        source = Image.open(path).convert("RGB").resize(size, Image.BOX)
        moves = [abs(a - b) for p, q in zip(got.getdata(), source.getdata()) for a, b in zip(p, q)]
        lift = (sum(map(sum, got.getdata())) - sum(map(sum, source.getdata()))) / (3 * size[0] * size[1])
        results.append((name, max(moves), lift))
        if bounds:
            check(max(moves) <= LEVEL_BOUND, f"under-exposed, {name}: a level moved by {max(moves)}")
    return results


def adobe_rgb(cli, work, bounds):
    """Adobe RGB pictures print as Adobe RGB: the green patch against
    transicc with the same profiles."""
    profile_path = os.path.join(os.environ.get("TL_SHARED_DIR", ""), "corpus", "icc", "AdobeCompat-v2.icc")
    if not os.path.isfile(profile_path):
        print("shared corpus not found (TL_SHARED_DIR): Adobe RGB checks skipped")
        return []
    adobe_icc = open(profile_path, "rb").read()
    green = green_picture()
    patch = green.getpixel((48, 32))
    srgb_icc = ImageCms.ImageCmsProfile(SRGB).tobytes()
    srgb_path = os.path.join(work, "srgb.icc")
    open(srgb_path, "wb").write(srgb_icc)
    # transicc: the patch from Adobe RGB to sRGB, relative colorimetric.
    out = subprocess.run(["transicc", "-n", "-t1", "-i", profile_path, "-o", srgb_path],
                         input=" ".join(str(v) for v in patch) + "\n", capture_output=True, text=True).stdout
    reference = tuple(max(0, min(255, round(float(v)))) for v in out.replace("=", " ").split()[-3:])
    plain = Image.new("RGB", (1, 1), reference)
    as_srgb = Image.new("RGB", (1, 1), patch)
    cases = [
        ("Exif interoperability R03", dict(exif=exif_block([(40961, 0xFFFF)], interop="R03"))),
        ("embedded Adobe RGB profile", dict(exif=exif_block([(40961, 0xFFFF)]), icc=adobe_icc)),
    ]
    results = []
    for number, (name, options) in enumerate(cases):
        path = os.path.join(work, f"green{number}.jpg")
        save_jpeg(path, green, **options)
        for layout, template in (("default layout", None),):
            printed = print_layout(cli, work, f"green{number}", template, [path])
            picture = printed.get(os.path.basename(path))
            if picture is None:
                check(False, f"{name}: not printed")
                continue
            w, h = picture.size
            middle = picture.convert("RGB").crop((w * 3 // 8, h * 3 // 8, w * 5 // 8, h * 5 // 8))
            patch_printed = middle.resize((1, 1), Image.BOX)
            difference = delta_e2000(lab_of(patch_printed)[0], lab_of(plain)[0])
            versus_srgb = delta_e2000(lab_of(patch_printed)[0], lab_of(as_srgb)[0])
            results.append((name, difference, versus_srgb))
            check(delta_e2000(lab_of(plain)[0], lab_of(as_srgb)[0]) > GREEN_BOUND,
                  "the green patch does not tell Adobe RGB from sRGB")
            if bounds:
                check(difference <= GREEN_BOUND,
                      f"{name}: green patch {patch_printed.getpixel((0, 0))} is dE2000 {difference:.2f} "
                      f"from transicc's {reference}")
    return results


def write_table(path, names, rows, dark, green):
    with open(path, "w") as f:
        f.write("| picture | " + " | ".join(names) + " |\n")
        f.write("|---|" + "---|" * len(names) + "\n")
        for file in sorted(rows):
            cells = [f"{rows[file][n][0]:.2f} / {rows[file][n][1]:.2f}" if n in rows[file] else "-" for n in names]
            f.write(f"| {file} | " + " | ".join(cells) + " |\n")
        f.write("\n| under-exposed picture | largest move (levels) | mean lift |\n|---|---|---|\n")
        for name, move, lift in dark:
            f.write(f"| {name} | {move} | {lift:+.1f} |\n")
        f.write("\n| green patch | dE2000 from transicc | dE2000 from taking it as sRGB |\n|---|---|---|\n")
        for name, difference, versus in green:
            f.write(f"| {name} | {difference:.2f} | {versus:.2f} |\n")


def main():
    args = sys.argv[1:]
    bounds = "--no-bounds" not in args
    args = [a for a in args if a != "--no-bounds"]
    table = templates = None
    if "--table" in args:
        i = args.index("--table")
        table = args[i + 1]
        del args[i:i + 2]
    if "--templates" in args:
        i = args.index("--templates")
        templates = args[i + 1]
        del args[i:i + 2]
    cli, samples, work = args[:3]
    templates = templates or os.path.join(os.environ.get("TL_SOURCE_DIR", ""), "resources", "templates")
    os.makedirs(work, exist_ok=True)
    names, rows = fidelity(cli, samples, work, templates, bounds)
    dark = under_exposed(cli, work, bounds)
    green = adobe_rgb(cli, work, bounds)
    if table:
        write_table(table, names, rows, dark, green)
    for line in failures:
        print(line)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
