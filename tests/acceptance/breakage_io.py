"""What the breakage rows share: a file of a build's copy written anew."""

import os


def write_anew(path, data):
    """Writes `data` as the file at `path` of a build's copy, keeping its mode. The old file is
    unlinked first: the copy shares its files with the build by hard links, and writing through
    one would break the build itself."""
    mode = os.stat(path).st_mode
    os.unlink(path)
    with open(path, "wb") as f:
        f.write(data)
    os.chmod(path, mode)
