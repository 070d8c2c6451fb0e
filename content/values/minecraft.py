"""Our own pictures of the Minecraft things that blocks can name: a cube in the material's colours for a block, and an
illustration, or else a gem of its own colour, for an item or a creature. The names are those that sockets store;
a variant "wool:14" is drawn as "wool-d14.png"."""

import hashlib

from content.kit import blank, circle, illustration, polygon
from content.kit.library import _illustrations
from content.look.palette import darker, lighter

BLOCKS = [
    "acacia_door", "acacia_fence_gate", "acacia_stairs", "activator_rail", "air", "anvil", "beacon", "bed",
    "bedrock", "beetroot", "birch_door", "birch_fence_gate", "birch_stairs", "bookshelf", "brewing_stand",
    "brick_block", "brick_stairs", "brown_mushroom", "brown_mushroom_block", "cactus", "cake", "carpet", "carrots",
    "cauldron", "chest", "chorus_flower", "chorus_plant", "clay", "coal_block", "coal_ore", "cobblestone",
    "cobblestone_wall", "cocoa", "coral", "coral_block", "coral_fan", "crafting_table", "yellow_flower",
    "dark_oak_door", "dark_oak_fence_gate", "dark_oak_stairs", "daylight_detector", "daylight_detector_inverted",
    "deadbush", "detector_rail", "diamond_block", "diamond_ore", "dirt", "dispenser", "double_stone_slab",
    "double_stone_slab2", "double_wooden_slab", "dragon_egg", "dropper", "emerald_block", "emerald_ore",
    "enchanting_table", "end_bricks", "end_gateway", "end_portal", "end_portal_frame", "end_rod", "end_stone",
    "ender_chest", "farmland", "fence", "fence_gate", "fire", "flower_pot", "flowing_lava", "flowing_water",
    "furnace", "glass", "glass_pane", "glowstone", "gold_block", "gold_ore", "grass", "grass_path", "gravel",
    "hardened_clay", "hay_block", "heavy_weighted_pressure_plate", "hopper", "ice", "iron_block", "iron_bars",
    "iron_door", "iron_ore", "iron_trapdoor", "item_frame", "jungle_door", "jungle_fence_gate", "jungle_stairs",
    "kelp", "ladder", "lapis_block", "lapis_ore", "lava", "leaves", "leaves2", "lever",
    "light_weighted_pressure_plate", "lit_furnace", "lit_redstone_lamp", "lit_pumpkin", "lit_redstone_ore", "log",
    "log2", "melon_block", "melon_stem", "mob_spawner", "monster_egg", "mossy_cobblestone", "movingblock",
    "mycelium", "nether_brick", "nether_brick_fence", "nether_brick_stairs", "nether_wart", "netherrack",
    "noteblock", "oak_stairs", "observer", "obsidian", "packed_ice", "piston", "pistonarmcollision", "planks",
    "podzol", "portal", "potatoes", "prismarine", "pumpkin", "pumpkin_stem", "purpur_block", "purpur_stairs",
    "quartz_block", "quartz_bricks", "quartz_ore", "quartz_stairs", "rail", "red_flower", "golden_rail",
    "red_mushroom", "red_mushroom_block", "red_sandstone", "red_sandstone_stairs", "redstone_block",
    "unpowered_comparator", "redstone_wire", "redstone_lamp", "redstone_ore", "unpowered_repeater",
    "redstone_torch", "double_plant:4", "sand", "sandstone", "sandstone_stairs", "sapling", "sealantern", "skull",
    "slime", "snow", "snow_layer", "soul_sand", "sponge", "spruce_door", "spruce_fence_gate", "spruce_stairs",
    "stained_glass", "stained_glass_pane", "stained_hardened_clay", "standing_sign", "sticky_piston", "stone",
    "stone_brick_stairs", "stone_button", "stone_pressure_plate", "stone_slab", "stone_slab2", "stone_stairs",
    "stonebrick", "stonecutter", "reeds", "double_plant", "tallgrass", "tnt", "torch", "trapdoor", "trapped_chest",
    "tripwire", "tripwire_hook", "red_glazed_terracotta", "blue_glazed_terracotta", "cyan_glazed_terracotta",
    "lime_glazed_terracotta", "pink_glazed_terracotta", "black_glazed_terracotta", "brown_glazed_terracotta",
    "green_glazed_terracotta", "white_glazed_terracotta", "orange_glazed_terracotta", "purple_glazed_terracotta",
    "silver_glazed_terracotta", "yellow_glazed_terracotta", "magenta_glazed_terracotta",
    "light_blue_glazed_terracotta", "vine", "wall_sign", "water", "waterlily", "web", "wheat", "wooden_button",
    "wooden_door", "wooden_pressure_plate", "wooden_slab", "wool", "wool:0", "wool:1", "wool:2", "wool:3", "wool:4",
    "wool:5", "wool:6", "wool:7", "wool:8", "wool:9", "wool:10", "wool:11", "wool:12", "wool:13", "wool:14",
    "wool:15"
]

ITEMS = [
    "acacia_door", "acacia_fence_gate", "acacia_stairs", "activator_rail", "anvil", "apple", "appleenchanted",
    "arrow", "baked_potato", "beacon", "bed", "bedrock", "beef", "beetroot", "beetroot_seeds", "beetroot_soup",
    "birch_door", "birch_fence_gate", "birch_stairs", "blaze_powder", "blaze_rod", "boat", "bone", "book",
    "bookshelf", "bow", "bowl", "bread", "brewing_stand", "brick", "brick_block", "brick_stairs", "brown_mushroom",
    "brown_mushroom_block", "bucket", "bucket:8", "bucket:10", "cactus", "cake", "carpet", "carrot",
    "carrotonastick", "cauldron", "chainmail_boots", "chainmail_chestplate", "chainmail_helmet",
    "chainmail_leggings", "chest", "chest_minecart", "chicken", "chorus_flower", "chorus_fruit",
    "chorus_fruit_popped", "chorus_plant", "clay", "clay_ball", "clock", "clownfish", "coal", "coal_block",
    "coal_ore", "cobblestone", "cobblestone_wall", "compass", "concrete", "concrete_powder", "cooked_beef",
    "cooked_chicken", "cooked_fish", "cooked_porkchop", "cooked_rabbit", "cooked_salmon", "cookie", "coral",
    "coral_block", "coral_fan", "crafting_table", "yellow_flower", "dark_oak_door", "dark_oak_fence_gate",
    "dark_oak_stairs", "daylight_detector", "dead_bush", "detector_rail", "diamond", "diamond_axe", "diamond_block",
    "diamond_boots", "diamond_chestplate", "diamond_helmet", "diamond_hoe", "diamond_leggings", "diamond_ore",
    "diamond_pickaxe", "diamond_shovel", "diamond_sword", "dirt", "dispenser", "dragon_breath", "dragon_egg",
    "dropper", "dye", "egg", "elytra", "emerald", "emerald_block", "emerald_ore", "emptymap", "enchanted_book",
    "enchanting_table", "end_bricks", "end_crystal", "end_portal_frame", "end_rod", "end_stone", "ender_chest",
    "ender_eye", "ender_pearl", "experience_bottle", "feather", "fence", "fence_gate", "fermented_spider_eye",
    "fireball", "fish", "fishing_rod", "flint", "flint_and_steel", "flower_pot", "frame", "furnace", "ghast_tear",
    "glass", "glass_bottle", "glass_pane", "glowstone", "glowstone_dust", "gold_block", "gold_ingot", "gold_nugget",
    "gold_ore", "golden_apple", "golden_axe", "golden_boots", "golden_carrot", "golden_chestplate", "golden_helmet",
    "golden_hoe", "golden_leggings", "golden_pickaxe", "golden_shovel", "golden_sword", "grass", "gravel",
    "gunpowder", "hardened_clay", "hay_block", "heavy_weighted_pressure_plate", "hopper", "hopper_minecart",
    "horsearmordiamond", "horsearmorgold", "horsearmoriron", "horsearmorleather", "ice", "iron_axe", "iron_bars",
    "iron_block", "iron_boots", "iron_chestplate", "iron_door", "iron_helmet", "iron_hoe", "iron_ingot",
    "iron_leggings", "iron_ore", "iron_pickaxe", "iron_shovel", "iron_sword", "iron_trapdoor", "jungle_door",
    "jungle_fence_gate", "jungle_stairs", "kelp", "ladder", "lapis_block", "lapis_ore", "lead", "leather",
    "leather_boots", "leather_chestplate", "leather_helmet", "leather_leggings", "leaves", "leaves2", "lever",
    "light_weighted_pressure_plate", "lingering_potion", "lit_pumpkin", "log", "log2", "magma_cream", "melon_slice",
    "melon_block", "melon_seeds", "minecart", "mob_spawner", "monster_egg", "mossy_cobblestone", "mushroom_soup",
    "muttoncooked", "muttonraw", "mycelium", "nametag", "nether_brick", "nether_brick_fence", "nether_brick_stairs",
    "nether_wart", "netherbrick", "netherrack", "netherstar", "note_block", "oak_stairs", "observer", "obsidian",
    "packed_ice", "painting", "paper", "piston", "planks", "podzol", "poisonous_potato", "porkchop", "red_flower",
    "potato", "potion", "golden_rail", "prismarine", "prismarine_crystals", "prismarine_shard", "pufferfish",
    "pumpkin", "pumpkin_pie", "pumpkin_seeds", "purpur_block", "purpur_stairs", "quartz", "quartz_block",
    "quartz_bricks", "quartz_ore", "quartz_stairs", "rabbit", "rabbit_foot", "rabbit_hide", "rabbit_stew", "rail",
    "red_mushroom", "red_mushroom_block", "red_sandstone", "red_sandstone_stairs", "redstone", "redstone_block",
    "comparator", "redstone_lamp", "redstone_ore", "repeater", "redstone_torch", "double_plant:4", "rotten_flesh",
    "saddle", "salmon", "sand", "sandstone", "sandstone_stairs", "sapling", "sealantern", "shears", "shulker_shell",
    "sign", "skull", "slime", "slime_ball", "snow", "snow_layer", "snowball", "soul_sand", "spawn_egg",
    "speckled_melon", "spider_eye", "splash_potion", "sponge", "spruce_door", "spruce_fence_gate", "spruce_stairs",
    "stained_hardened_clay", "stick", "sticky_piston", "stone", "stone_axe", "stone_brick_stairs", "stone_button",
    "stone_hoe", "stone_pickaxe", "stone_pressure_plate", "stone_shovel", "stone_slab", "reeds", "double_plant",
    "stone_slab2", "stone_stairs", "stone_sword", "stonebrick", "stonecutter", "string", "sugar", "tallgrass",
    "tnt", "tnt_minecart", "torch", "trapdoor", "trapped_chest", "tripwire_hook", "red_glazed_terracotta",
    "blue_glazed_terracotta", "cyan_glazed_terracotta", "lime_glazed_terracotta", "pink_glazed_terracotta",
    "black_glazed_terracotta", "brown_glazed_terracotta", "green_glazed_terracotta", "white_glazed_terracotta",
    "orange_glazed_terracotta", "purple_glazed_terracotta", "silver_glazed_terracotta", "yellow_glazed_terracotta",
    "magenta_glazed_terracotta", "light_blue_glazed_terracotta", "vine", "waterlily", "web", "wheat", "wheat_seeds",
    "wooden_axe", "wooden_button", "wooden_door", "wooden_hoe", "wooden_pickaxe", "wooden_pressure_plate",
    "wooden_shovel", "wooden_slab", "wooden_sword", "wool", "wool:0", "wool:1", "wool:2", "wool:3", "wool:4",
    "wool:5", "wool:6", "wool:7", "wool:8", "wool:9", "wool:10", "wool:11", "wool:12", "wool:13", "wool:14",
    "wool:15"
]

ENTITIES = [
    "bat", "bee", "blaze", "cat", "cavespider", "chicken", "cod", "cow", "creeper", "dolphin", "donkey", "dragon",
    "drowned", "enderman", "endermite", "evocation_illager", "ghast", "guardian", "elder_guardian", "husk", "horse",
    "iron_golem", "llama", "magma_cube", "mule", "mushroomcow", "ocelot", "parrot", "pig", "pillager", "polar_bear",
    "pufferfish", "rabbit", "ravager", "salmon", "sheep", "shulker", "silverfish", "skeleton", "skeleton_horse",
    "slime", "snow_golem", "spider", "squid", "stray", "tnt", "turtle", "vex", "villager", "vindicator", "witch",
    "wither", "wither_skeleton", "wolf", "zombie", "zombie_villager", "zombie_pigman", "zombie_horse"
]

WOOL = ["#E9ECEC", "#F07613", "#BD44B3", "#3AAFD9", "#F8C627", "#70B919", "#ED8DAC", "#3E4447", "#8E8E86", "#158991",
        "#792AAC", "#35399D", "#724728", "#546D1B", "#A12722", "#141519"]

# The first word that a name holds decides the colour of its cube.
MATERIALS = [
    ("dark_oak", "#4A2F17"), ("birch", "#D7C185"), ("spruce", "#7A5A34"), ("jungle", "#A07350"),
    ("acacia", "#B05B32"), ("red_sand", "#B9642C"), ("red_mushroom", "#C62B26"), ("brown_mushroom", "#8E6A4F"),
    ("mushroom", "#C8A27C"), ("gold", "#F5D33C"), ("iron", "#D8D8D8"), ("diamond", "#5DECDA"), ("emerald", "#41D06D"),
    ("coal", "#2E2E2E"), ("redstone", "#B51F16"), ("lapis", "#2649A8"), ("quartz", "#EDE7DF"), ("obsidian", "#2A1B3D"),
    ("nether", "#6F2E2E"), ("end", "#E4E8A9"), ("purpur", "#A77BA7"), ("prismarine", "#5EA89A"), ("brick", "#96483A"),
    ("sand", "#DCCFA1"), ("gravel", "#857F7E"), ("clay", "#A0A6B3"), ("terracotta", "#985E43"), ("dirt", "#8B5A2B"),
    ("farmland", "#5C3A1C"), ("grass", "#5DA130"), ("mycelium", "#6F6166"), ("podzol", "#5B3E1D"), ("leaves", "#3E8B2A"),
    ("vine", "#3E8B2A"), ("cactus", "#5B8731"), ("melon", "#A9C23F"), ("pumpkin", "#E38A1D"), ("hay", "#C9A93C"),
    ("sponge", "#C4C04E"), ("snow", "#F4FCFC"), ("ice", "#A5C8F2"), ("water", "#3B64D6"), ("lava", "#E8681B"),
    ("glass", "#C6E5F0"), ("glowstone", "#F2D27A"), ("sea_lantern", "#D1E3DE"), ("tnt", "#D9412C"), ("slime", "#7CC36B"),
    ("bone", "#E5E1CB"), ("coral", "#F27190"), ("kelp", "#4B8F2E"), ("bookshelf", "#B08B57"),
    ("stone", "#8F8F8F"), ("cobble", "#7A7A7A"), ("andesite", "#888C8D"), ("diorite", "#C6C5C5"), ("granite", "#9A6A58"),
    ("bedrock", "#4F4F4F"), ("log", "#6B5130"), ("planks", "#A8864F"), ("door", "#A8864F"), ("fence", "#A8864F"),
    ("stairs", "#A8864F"), ("oak", "#A8864F"), ("wood", "#A8864F"), ("rail", "#8C7B5B"), ("flower", "#E5C92E"),
]

# Items and creatures that an illustration shows well.
PICTURES = {
    "apple": "red-apple", "appleenchanted": "green-apple", "arrow": "bow-and-arrow", "baked_potato": "potato",
    "beef": "cut-of-meat", "cooked_beef": "cut-of-meat", "porkchop": "bacon", "cooked_porkchop": "bacon",
    "chicken": "poultry-leg", "cooked_chicken": "poultry-leg", "bone": "bone", "bow": "bow-and-arrow",
    "bowl": "bowl-with-spoon", "bread": "bread", "bucket": "bucket", "bucket:8": "bucket", "bucket:10": "bucket",
    "carrot": "carrot", "carrotonastick": "fishing-pole", "clock": "mantelpiece-clock", "compass": "compass",
    "cookie": "cookie", "diamond": "gem-stone", "egg": "egg", "emerald": "gem-stone", "feather": "feather",
    "fish": "fish", "cooked_fish": "fish", "fishing_rod": "fishing-pole", "gold_nugget": "coin", "map": "world-map",
    "melon": "watermelon", "milk_bucket": "glass-of-milk", "potato": "potato", "shield": "shield",
    "snowball": "snowflake", "stick": "wood", "wheat": "ear-of-corn", "wheat_seeds": "seedling", "sugar": "sparkles",
    "iron_sword": "dagger", "wooden_sword": "dagger", "stone_sword": "dagger", "golden_sword": "dagger",
    "diamond_sword": "dagger", "iron_axe": "axe", "wooden_axe": "axe", "stone_axe": "axe", "golden_axe": "axe",
    "diamond_axe": "axe", "iron_pickaxe": "pick", "wooden_pickaxe": "pick", "stone_pickaxe": "pick",
    "golden_pickaxe": "pick", "diamond_pickaxe": "pick", "fire_charge": "fire", "flint_and_steel": "fire",
    "bed": "bed", "minecart": "bucket", "boat": "canoe", "book": "closed-book", "writable_book": "closed-book",
    "paper": "scroll", "name_tag": "label", "lead": "link", "tnt": "bomb", "golden_apple": "green-apple",
    "bat": "bat", "bee": "honeybee", "cat": "cat", "cavespider": "spider", "spider": "spider", "cod": "fish",
    "salmon": "fish", "pufferfish": "blowfish", "tropicalfish": "tropical-fish", "tropical_fish": "tropical-fish",
    "cow": "cow", "mushroomcow": "cow-face", "dolphin": "dolphin", "donkey": "horse", "mule": "horse",
    "horse": "horse", "skeleton_horse": "horse", "zombie_horse": "horse", "dragon": "dragon", "fox": "fox",
    "ghast": "ghost", "vex": "ghost", "llama": "llama", "ocelot": "cat", "panda": "panda", "parrot": "parrot",
    "pig": "pig", "polar_bear": "polar-bear", "rabbit": "rabbit", "sheep": "ewe", "squid": "squid",
    "turtle": "turtle", "wolf": "wolf", "skeleton": "skull", "stray": "skull", "wither_skeleton": "skull",
    "zombie": "man-zombie", "husk": "man-zombie", "drowned": "man-zombie", "zombie_villager": "man-zombie",
    "zombie_pigman": "ogre", "villager": "person", "witch": "woman-mage", "iron_golem": "robot",
    "snow_golem": "snowman", "silverfish": "lizard", "endermite": "lady-beetle", "guardian": "blowfish",
    "elder_guardian": "blowfish", "shulker": "alien-monster", "enderman": "alien", "tnt_entity": "bomb",
}


# Where a creature shares its name with an item.
CREATURE_PICTURES = {"chicken": "chicken", "cod": "fish", "salmon": "fish", "tnt": "bomb"}


def _has_illustration(name):
    family = _illustrations()
    return name in family["icons"] or name in family.get("aliases", {})


def _shade(key):
    """A colour of the name's own, for what no table names."""
    digest = hashlib.sha1(key.encode()).digest()
    hue = ["#E5533D", "#F29A2E", "#E8C63A", "#6CBF4A", "#3FB59B", "#3C8FD9", "#7C62D9", "#C75BB8"]
    return hue[digest[0] % len(hue)]


def material(key):
    name, _, variant = key.partition(":")
    if name == "wool" and variant.isdigit():
        return WOOL[int(variant) % 16]
    for word, colour in MATERIALS:
        if word in name:
            return colour
    return _shade(name)


def cube(colour, size=64):
    """Three faces seen from above: the top lightest, the right darkest."""
    half, quarter = size / 2, size / 4
    top = polygon(size, size, [(half, 2), (size - 4, quarter), (half, half), (4, quarter)], lighter(colour, 0.25))
    left = polygon(size, size, [(4, quarter), (half, half), (half, size - 2), (4, size - quarter)], colour)
    right = polygon(size, size, [(half, half), (size - 4, quarter), (size - 4, size - quarter), (half, size - 2)],
                    darker(colour, 0.25))
    return blank(size).add(top).add(left).add(right)


def gem(colour, size=64):
    outline = [(size * 0.3, size * 0.15), (size * 0.7, size * 0.15), (size * 0.9, size * 0.4), (size / 2, size * 0.9),
               (size * 0.1, size * 0.4)]
    return blank(size).add(polygon(size, size, outline, colour, 3)).add(circle(size * 0.16, lighter(colour, 0.5)),
                                                                        size * 0.38, size * 0.34)


def thing(key, blocks, pictures=PICTURES):
    picture = pictures.get(key, PICTURES.get(key))
    if picture and _has_illustration(picture):
        return illustration(picture, 64)
    if key in blocks:
        return cube(material(key))
    return gem(material(key))


def file_name(key):
    return key.replace(":", "-d", 1) + ".png"


def build(assets, service):
    blocks = set(BLOCKS)
    assets.pictures("mc/blocks", {file_name(key): cube(material(key)) for key in BLOCKS})
    assets.pictures("mc/items", {file_name(key): thing(key, blocks) for key in ITEMS})
    assets.pictures("mc/entities", {file_name(key): thing(key, set(), CREATURE_PICTURES) for key in ENTITIES})
