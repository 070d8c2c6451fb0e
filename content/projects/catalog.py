"""How an area offers projects on the service: as templates, in a best-of list or in the community."""

COMMUNITY = "published"


def offer(service, project_id, project, picture, categories, *, maker="Vexlor", order=0, tags=(), difficulty="",
          featured=False, remix_of="", auth="ok"):
    """Puts a `Project` on the service, with `picture` as its screenshot.

    `categories` are the lists that show it, by rising `order`: "explore:ID" for the templates of a finder's tile,
    "bestofvexlor:ID", and `COMMUNITY`. `remix_of` is the id of another project; `auth` "f:lgn" asks for a sign-in.
    """
    entry = {"categories": list(categories), "maker": maker, "order": order, "tags": list(tags),
             "difficulty": difficulty, "featured": featured, "remixOf": remix_of, "auth": auth}
    service.files(f"projects/offers/{project_id}", project.files() | {"screenshot.png": picture})
    service.files("projects/offers", {f"{project_id}.json": entry})


def subcategory(service, key, name, img="", order=0):
    """Names the list `key`, such as "bestofvexlor:games", for the screens that ask which lists there are."""
    service.files("projects/categories", {
        f"{key.replace(':', '-').replace('/', '-')}.json": {"key": key, "name": name, "img": img, "order": order},
    })
