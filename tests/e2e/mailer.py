"""A test user's home folder with Claws Mail set up as the handler of mailto: addresses.

Claws Mail skips its first-run wizard when it finds an account, and Ctrl+S in its compose window
saves the message as a draft file under ~/Mail/draft/, which a test can read back.
"""

import email
import email.policy
import subprocess
from pathlib import Path

ACCOUNTRC = """[Account: 1]
account_name=Test user
is_default=1
name=Test User
address=test.user@example.com
organization=
protocol=4
receive_server=localhost
smtp_server=localhost
user_id=test
inbox=#mh/Mail/inbox
auto_signature=0
config_version=4
"""

# Spelling off, else an error box precedes every compose window. Line wrapping off: by default
# Claws Mail rewraps a body it is given at 72 characters and joins the lines of a paragraph,
# which is the user's choice of how mail looks, not the text the program handed over.
CLAWSRC = """[Common]
config_version=4
enable_aspell=0
check_spelling=0
show_tips=0
linewrap_auto=0
linewrap_pastes=0
"""

FOLDERLIST = """<?xml version="1.0" encoding="UTF-8"?>
<folderlist>
    <folder type="mh" name="Mail" path="Mail" sort="0" collapsed="0">
        <folderitem type="inbox" name="inbox" path="inbox" />
        <folderitem type="outbox" name="sent" path="sent" />
        <folderitem type="queue" name="queue" path="queue" />
        <folderitem type="trash" name="trash" path="trash" />
        <folderitem type="draft" name="draft" path="draft" />
    </folder>
</folderlist>
"""


def set_up_claws_mail(home: Path, env: dict) -> None:
    config = home / ".claws-mail"
    config.mkdir(parents=True, exist_ok=True)
    (config / "accountrc").write_text(ACCOUNTRC)
    (config / "clawsrc").write_text(CLAWSRC)
    (config / "folderlist.xml").write_text(FOLDERLIST)
    for folder in ("inbox", "sent", "queue", "trash", "draft"):
        (home / "Mail" / folder).mkdir(parents=True, exist_ok=True)
    subprocess.run(["xdg-mime", "default", "claws-mail.desktop", "x-scheme-handler/mailto"], env=env, check=True)


def drafts(home: Path) -> list[Path]:
    folder = home / "Mail" / "draft"
    return sorted((p for p in folder.iterdir() if p.name.isdigit()), key=lambda p: int(p.name))


def read_message(path: Path) -> email.message.EmailMessage:
    raw = path.read_bytes()
    # Claws Mail keeps a few lines of its own before the message, up to this marker.
    marker = b"X-Claws-End-Special-Headers: 1\n"
    at = raw.find(marker)
    if at >= 0:
        raw = raw[at + len(marker):]
    return email.message_from_bytes(raw, policy=email.policy.default)
