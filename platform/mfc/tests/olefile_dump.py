# Lists every stream of a compound file with Debian's olefile and copies each
# stream's bytes out, so that a test can compare them with what it wrote.
# Usage: /usr/bin/python3 olefile_dump.py FILE OUTDIR
# Writes OUTDIR/listing.txt: one line per stream, "<n>\t<size>\t<path>", where
# path joins the storage names with "/" and the bytes are in OUTDIR/<n>.bin.
import os
import sys

import olefile


def main():
    path, out = sys.argv[1], sys.argv[2]
    if not olefile.isOleFile(path):
        print("not a compound file: " + path, file=sys.stderr)
        return 1
    ole = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT)
    lines = []
    for n, entry in enumerate(ole.listdir(streams=True, storages=False)):
        data = ole.openstream(entry).read()
        with open(os.path.join(out, "%d.bin" % n), "wb") as f:
            f.write(data)
        lines.append("%d\t%d\t%s" % (n, len(data), "/".join(entry)))
    with open(os.path.join(out, "listing.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + ("\n" if lines else ""))
    ole.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
